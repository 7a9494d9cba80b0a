/*
 * Adds up frame time once the enemy is flagged dead, then calls Enemy::Death when the delay has
 * passed.
 */
#include "game/scenes/EnemyBodyRemover.h"

#include "game/opponents/Enemy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {

void EnemyBodyRemover::Start() { enemy_ = gameObject().GetComponent<Enemy>(); }

void EnemyBodyRemover::Update() {
    if (enemy_ == nullptr || removed_ || !enemy_->isEnemyDeath) return;
    sinceDeath_ += world().time().deltaTime;
    if (sinceDeath_ < delay) return;
    // Set first, so later updates return early.
    removed_ = true;
    enemy_->Death();
}

}  // namespace hf::game
