#pragma once
// The pooled player bullet of weapon 0: it homes on the current target's head at a fixed step per
// physics step, returns to the pool when it touches an enemy or the boss, and vanishes as soon as
// any enemy dies or the boss reaches 0 health.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/World.h"

namespace hf::game {

class DefaultBullet : public Behaviour {
public:
    /// Distance moved towards the head per physics step (never overshooting).
    static constexpr float kStepDistance = 0.25f;

    /// The enemy or boss aimed at.
    Ref<Transform> target;
    /// That model's head bone.
    Ref<Transform> targetHead;
    /// The look of a spent bullet.
    MaterialRef enemyMaterial0;
    /// Position computed in the last physics step.
    Vec3 enemyHeadVec{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(GameObject& other) override;

    /// Any enemy died: the bullet drops, changes look and is destroyed.
    void EnemyDead();
};

}  // namespace hf::game
