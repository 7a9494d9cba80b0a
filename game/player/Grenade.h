#pragma once
// The player's grenade in boss levels: flies at the boss's head at 15 units per second and is
// destroyed on touching the boss (the boss takes the damage), or once the boss is dead, or at once
// when it was not thrown by the player's firing (openAttack unset).

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class Grenade : public Behaviour {
public:
    static constexpr float kSpeed = 15.0f;

    Ref<Transform> target;
    Ref<Transform> targetHead;
    /// Set by the thrower right after spawning.
    bool openAttack = false;
    Vec3 enemyHeadVec{0.0f};

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace hf::game
