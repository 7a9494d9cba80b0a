#include "game/economy/ChestKeyEffectControls.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TimedSequence.h"

namespace hf::game {

namespace {

/// One warning per world about a stored key count outside 0..3.
class ChestKeysWarning : public WorldModule {
public:
    bool logged = false;
};

}  // namespace

std::int32_t StoredChestKeys(World& world) {
    const std::int32_t stored = StoreOf(world).GetInt(keys::ChestKeys);
    if (stored >= 0 && stored <= 3) return stored;
    auto& warning = world.Module<ChestKeysWarning>();
    if (!warning.logged) {
        warning.logged = true;
        Log::Warning("ChestKeys: stored value ", stored, " is outside 0..3; read as ",
                     stored < 0 ? 0 : 3);
    }
    return stored < 0 ? 0 : 3;
}

void ChestKeyEffectControls::Awake() {
    if (!keysOnTheTop.empty()) return;
    for (Transform* child : transform().children()) keysOnTheTop.emplace_back(child);
}

void ChestKeyEffectControls::Start() {
    keyCount = StoredChestKeys(world());
    for (std::int32_t i = 0; i < keyCount; ++i) LightSlot(i);
}

void ChestKeyEffectControls::WaitASec() {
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
