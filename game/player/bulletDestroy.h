#pragma once
// Enemy and boss bullets (pooled): a 5 s lifetime, a drop on walls, and the head hit that kills an
// exposed player. The lower-case class name is the game's own, kept on purpose.

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace hf::game {

class bulletDestroy : public Behaviour {
public:
    /// Game seconds from being taken out of the pool to being returned.
    static constexpr float kLifetime = 5.0f;

    /// The look of a bullet that hit a wall.
    MaterialRef enemyMaterial0;
    /// The look of a live bullet.
    MaterialRef enemyMaterial1;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnCollisionEnter(GameObject& other) override;

private:
    void HitWall();
    void HitHead();
    void ReturnToPool();
    void SetMaterial(const MaterialRef& material);
};

}  // namespace hf::game
