#pragma once
// The umbrella shield: swallows enemy bullets, showing a short burst where it caught them.

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf::game {

class UmbrellaCollision : public Behaviour {
public:
    static constexpr float kBurstSeconds = 1.0f;

    /// The burst template (the game's own spelling, kept on purpose).
    Prefab explotion;
    /// Where the burst is shown; it is parented there.
    Ref<Transform> point;

    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace hf::game
