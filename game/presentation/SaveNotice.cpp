/*
 * Mirrors the store's failing-writes state onto the notice object, touching it only when the two
 * differ.
 */
#include "game/presentation/SaveNotice.h"

#include "game/flow/FlowLinks.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/store/KeyValueStore.h"

namespace hf::game {

void SaveNotice::Start() {
    store_ = &StoreOf(world());
    if (notice == nullptr) Log::Error("SaveNotice: no notice text was given; nothing is shown");
    // Needs `store_` set above; checking now spares the notice a wait for the first Update.
    Update();
}

void SaveNotice::Update() {
    if (notice == nullptr || store_ == nullptr) return;
    const bool failing = store_->writesFailing();
    if (notice->activeSelf() != failing) notice->SetActive(failing);
}

}  // namespace hf::game
