#include "game/opponents/BossCustomization.h"

#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/RandomSource.h"

namespace hf::game {

namespace {

/// A stored or drawn index that has no item (a damaged save, a shorter list in a newer build)
/// falls back to the first item with one log line.
std::int32_t ClampIndex(std::int32_t index, std::size_t size, const char* what) {
    if (size == 0) return 0;
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        Log::Warning("BossCustomization: ", what, " index ", index, " out of range 0..", size - 1,
                     ", using 0");
        return 0;
    }
    return index;
}

void Show(const Ref<Transform>& item, bool showing) {
    if (Transform* t = item.get()) t->gameObject().SetActive(showing);
}

int Draw(RandomSource* random, std::size_t size) {
    if (random == nullptr || size == 0) return 0;
    return random->Range(0, static_cast<int>(size));
}

}  // namespace

void BossCustomization::Start() { StartCustomization(); }

void BossCustomization::StartCustomization() {
    KeyValueStore& store = *services().store;
    BossLevelSceneStatus = store.GetInt(keys::BossLevelSceneStatus);
    if (BossLevelSceneStatus == 1) {
        BossRandomShortId = store.GetInt(keys::BossRandomShortId);
        BossRandomGlassesId = store.GetInt(keys::BossRandomGlassesId);
        BossRandomCapId = store.GetInt(keys::BossRandomCapId);
    } else if (BossLevelSceneStatus == 0) {
        RandomSource* random = services().random;
        BossRandomShortId = Draw(random, BossPlayerShortTexture.size());
        BossRandomGlassesId = Draw(random, BossPlayerGlasses.size());
        BossRandomCapId = Draw(random, BossPlayerCap.size());
    } else {
        BossRandomShortId = BossRandomGlassesId = BossRandomCapId = 0;
    }

    BossRandomShortId = ClampIndex(BossRandomShortId, BossPlayerShortTexture.size(), "shorts");
    BossRandomGlassesId = ClampIndex(BossRandomGlassesId, BossPlayerGlasses.size(), "glasses");
    BossRandomCapId = ClampIndex(BossRandomCapId, BossPlayerCap.size(), "cap");

    if (BossPlayerMaterial && !BossPlayerShortTexture.empty()) {
        BossPlayerMaterial->mainTexture =
            BossPlayerShortTexture[static_cast<std::size_t>(BossRandomShortId)];
    }
    for (std::size_t i = 0; i < BossPlayerGlasses.size(); ++i) {
        Show(BossPlayerGlasses[i], false);
        if (i < BossPlayerCap.size()) Show(BossPlayerCap[i], false);
    }
    if (!BossPlayerGlasses.empty()) {
        Show(BossPlayerGlasses[static_cast<std::size_t>(BossRandomGlassesId)], true);
    }
    if (!BossPlayerCap.empty())
        Show(BossPlayerCap[static_cast<std::size_t>(BossRandomCapId)], true);
}

void BossCustomization::ReloadBossLevel() {
    // The outfit is stored before the reload is requested: outside a frame the load happens at
    // once and destroys this behaviour, and the new scene must already read the replay status.
    KeyValueStore& store = *services().store;
    store.SetInt(keys::BossLevelSceneStatus, 1);
    store.SetInt(keys::BossRandomShortId, BossRandomShortId);
    store.SetInt(keys::BossRandomGlassesId, BossRandomGlassesId);
    store.SetInt(keys::BossRandomCapId, BossRandomCapId);
    World& w = world();
    w.LoadScene(w.activeScene().buildIndex);
}

void BossCustomization::NextBossLevel() { services().store->SetInt(keys::BossLevelSceneStatus, 0); }

}  // namespace hf::game
