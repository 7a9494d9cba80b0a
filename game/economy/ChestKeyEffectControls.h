#pragma once
// The key bar at the top of the play screen: one slot per key the chest room can take, lit with
// the held-key sprite for every key stored under "ChestKeys" when the bar starts.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace hf::game {

class ChestKeyEffectControls : public Behaviour {
public:
    /// The slots, left to right. Empty: this object's children, taken on creation.
    std::vector<Ref<Transform>> keysOnTheTop;
    /// The object whose parent receives the flying key of a collected key.
    Ref<Transform> keyOnTheCanvas;
    /// Sprite of a held key.
    SpriteId openKey = "KeyOpen";
    /// Keys held, as read when the bar started.
    std::int32_t keyCount = 0;

    void Awake() override;
    void Start() override;

    /// Waits 1 s, then lights slot `keyCount` - 1. Nothing in the game starts it; kept for the
    /// prefab's use.
    void WaitASec();

    /// Lights slot `index` with `openKey`; an index outside the bar is ignored with one warning.
    void LightSlot(std::int32_t index);
};

}  // namespace hf::game
