#pragma once
// The cloned player bullet of weapons 1 and up: pushed once by the shot's force, carrying its
// in-flight effect; on a hit it bursts, lets its trails fade on their own and is destroyed. In
// boss levels it also steers towards the boss's head and vanishes once the boss is dead.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf::game {

class EffectBullet : public Behaviour {
public:
    static constexpr float kStepDistance = 0.25f;

    /// Templates: impact burst, in-flight effect, muzzle flash (the shipped prefab sets none).
    Prefab impactParticle;
    Prefab projectileParticle;
    Prefab muzzleParticle;
    /// The spawned in-flight effect (a child of the bullet) and muzzle flash.
    Ref<Transform> projectileParticleInstance;
    Ref<Transform> muzzleParticleInstance;
    /// Set by a hit, handled in the next physics step.
    bool onCollide = false;
    Vec3 enemyHeadVec{0.0f};
    /// Boss levels only: the boss's head bone.
    Ref<Transform> target;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    bool IsBossLevel() const;
    bool burst_ = false;
};

}  // namespace hf::game
