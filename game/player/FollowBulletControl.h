#pragma once
// An inert shot listener of the level: hides the sniper overlay objects at start and records each
// shot's projectile with the main opponent. Nothing reads the records yet.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class FollowBulletControl : public Behaviour {
public:
    struct Shot {
        Ref<Transform> projectile;
        Ref<Transform> opponent;
    };
    /// Kept bounded: only the latest shots are remembered.
    static constexpr std::size_t kMaxShots = 64;

    std::vector<Shot> shots;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShot(GameObject& projectile);
    /// The boss, else the object named "Enemy-3"; looked up at start.
    Ref<Transform> opponent_;
};

}  // namespace hf::game
