/*
 * Lights the first `keyCount` slots of the key bar, using the stored chest-key count read once in
 * Start. Awake has to fill the slot list before that, because LightSlot checks each index against
 * it.
 */
#include "game/economy/ChestKeyEffectControls.h"

#include "game/flow/StoredRange.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TimedSequence.h"

namespace hf::game {

void ChestKeyEffectControls::Awake() {
    if (!keysOnTheTop.empty()) return;
    for (Transform* child : transform().children()) keysOnTheTop.emplace_back(child);
}

void ChestKeyEffectControls::Start() {
    keyCount = StoredChestKeys(world());
    for (std::int32_t i = 0; i < keyCount; ++i) LightSlot(i);
}

void ChestKeyEffectControls::WaitASec() {
    // The slot is worked out when the wait ends, not when it begins. With `keyCount` at 0 it is
    // -1, which LightSlot turns away with a warning.
    StartSequence().Wait(1.0f).Then([this] { LightSlot(keyCount - 1); });
}

void ChestKeyEffectControls::LightSlot(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= keysOnTheTop.size()) {
        Log::Warning("ChestKeyEffectControls: no key slot ", index, " (", keysOnTheTop.size(),
                     " slots)");
        return;
    }
    Transform* slot = keysOnTheTop[static_cast<std::size_t>(index)].get();
    Image* image = slot != nullptr ? slot->gameObject().GetComponent<Image>() : nullptr;
    if (image == nullptr) {
        Log::Warning("ChestKeyEffectControls: key slot ", index, " has no image");
        return;
    }
    image->sprite = openKey;
}

}  // namespace hf::game
