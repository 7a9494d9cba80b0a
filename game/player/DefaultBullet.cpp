/*
 * Picks its aim from the level bar each time it is enabled, then moves by setting its position in
 * physics steps rather than by velocity. The target's transform answers whether the opponent still
 * lives, while the head gives the point to fly at. Touching an opponent hands the object back to
 * the pool, but an enemy's death or a dead boss destroys it.
 */
#include "game/player/DefaultBullet.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelBar.h"
#include "game/flow/Tags.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Opponent.h"
#include "game/player/Homing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Renderable.h"
#include "platform/physics/Rigidbody.h"

namespace hf::game {

void DefaultBullet::OnEnable() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) return;
    // Subscribed before the level bar is checked, so a bullet that finds no bar still drops when
    // an enemy dies. OnDisable removes the subscription under the same key.
    Enemy::OnDie(world()).Subscribe(this, [this] { EnemyDead(); });
    LevelBar* bar = LevelBar::instance;
    if (bar == nullptr) return;
    if (gm->currentLevel != LevelState::BossLevel) {
        // The first enemy of the current stage; when none matches, the last flight's aim stays.
        for (const auto& ref : bar->enemy) {
            Opponent* e = ref.get();
            if (e == nullptr || e->Stage() != gm->stage) continue;
            target = &e->transform();
            targetHead = &e->Head();
            break;
        }
    } else if (Opponent* boss = bar->boss.get()) {
        target = &boss->transform();
        targetHead = &boss->Head();
    }
}

void DefaultBullet::OnDisable() { Enemy::OnDie(world()).Unsubscribe(this); }

void DefaultBullet::FixedUpdate() {
    Transform* aim = target.get();
    if (aim == nullptr) return;
    GameManager* gm = GameManager::instance;
    if (gm != nullptr && gm->currentLevel == LevelState::BossLevel) {
        auto* boss = aim->gameObject().GetComponent<Opponent>();
        if (boss != nullptr && boss->Health() <= 0) {
            world().Destroy(gameObject());
            return;
        }
    } else if (auto* enemy = aim->gameObject().GetComponent<Opponent>();
               enemy != nullptr && !enemy->Alive()) {
        // Steering just stops at a dead enemy; removing the bullet is left to EnemyDead.
        return;
    }
    Transform* head = targetHead.get();
    if (head == nullptr) return;
    // With a step of 0.25, a head 0.6 away is reached in three steps: 0.25, 0.25, then the
    // remaining 0.1.
    enemyHeadVec = MoveTowards(transform().position(), head->position(), kStepDistance);
    transform().SetPosition(enemyHeadVec);
}

void DefaultBullet::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag(tags::Enemy) || other.CompareTag(tags::Boss)) {
        world().Module<ObjectPool>().Return(gameObject());
    }
}

void DefaultBullet::EnemyDead() {
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->velocity = Vec3(0.0f);
        body->useGravity = true;
    }
    if (enemyMaterial0) {
        if (auto* renderer = gameObject().GetComponentInChildren<MeshRenderer>(true)) {
            renderer->material = enemyMaterial0;
        }
    }
    world().Destroy(gameObject());
}

}  // namespace hf::game
