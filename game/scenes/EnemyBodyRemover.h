#pragma once
// The end of an enemy's death animation: a while after the enemy has died, its body is removed
// (Enemy::Death). Until then the dead enemy's head stays the player's aim, so without this the
// cloned bullets of the later stages would keep flying at the first body.

#include "platform/engine/Component.h"

namespace hf::game {

class Enemy;

class EnemyBodyRemover : public Behaviour {
public:
    /// Game seconds from the death to the body's removal (the death animation's length).
    float delay = 1.0f;

    void Start() override;
    void Update() override;

private:
    Enemy* enemy_ = nullptr;
    float sinceDeath_ = 0.0f;
    bool removed_ = false;
};

}  // namespace hf::game
