/*
 * Carries a pooled bullet through one flight. Enabling it restores the live look and starts the
 * lifetime timer; contacts then decide whether it drops at a wall, goes back to the pool or ends
 * the level. Walls count through trigger and collision contacts alike, the head through collisions
 * only.
 */
#include "game/player/bulletDestroy.h"

#include "game/flow/GameManager.h"
#include "game/flow/Tags.h"
#include "game/opponents/LiveBullets.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameAudio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Renderable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hf::game {

void bulletDestroy::OnEnable() {
    SetMaterial(enemyMaterial1);
    // Runs on the bullet itself, so returning it early (a shield, the boss's own timer) stops it.
    Invoke([this] { ReturnToPool(); }, kLifetime);
}

void bulletDestroy::OnDisable() {
    SetMaterial(enemyMaterial1);
    if (auto* live = world().FindModule<LiveBullets>()) live->Remove(gameObject());
}

void bulletDestroy::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag(tags::Wall)) HitWall();
}

void bulletDestroy::OnCollisionEnter(GameObject& other) {
    if (other.CompareTag(tags::Wall)) {
        HitWall();
    } else if (other.CompareTag(tags::PlayerHead)) {
        HitHead();
    }
}

// The dropped bullet is not returned here: it falls under gravity until its lifetime timer ends.
// With its collider off, it can no longer hit the head on the way down.
void bulletDestroy::HitWall() {
    if (auto* live = world().FindModule<LiveBullets>()) live->Remove(gameObject());
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        body->velocity = Vec3(0.0f);
        body->useGravity = true;
    }
    SetMaterial(enemyMaterial0);
    if (auto* collider = gameObject().GetComponent<Collider>()) collider->SetEnabled(false);
}

void bulletDestroy::HitHead() {
    GameObject* playerObject = world().FindWithTag(tags::Player);
    PlayerController* player =
        playerObject != nullptr ? playerObject->GetComponent<PlayerController>() : nullptr;
    if (player == nullptr) return;
    // Tested before the game state, so a protected player uses up the bullet even after a win.
    if (!player->canDie || player->shieldControl) {
        ReturnToPool();
        return;
    }
    GameManager* gm = GameManager::instance;
    // Here the hit is ignored and the bullet stays out, unlike the cases before and after, which
    // return it.
    if (gm == nullptr || gm->gameState == GameState::Win) return;
    // A bullet the boss fired before it died is still flying while the win waits to be declared;
    // it must not turn the won fight into a loss.
    if (player->FightWon()) {
        ReturnToPool();
        return;
    }
    GameAudio::Play(world(), Cue::PlayerHit, &player->transform());
    player->DiePlayer();
    player->playerState = PlayerState::Die;
    gm->gameState = GameState::Lose;
}

void bulletDestroy::ReturnToPool() { world().Module<ObjectPool>().Return(gameObject()); }

// An unset material keeps the look the renderer already has.
void bulletDestroy::SetMaterial(const MaterialRef& material) {
    if (!material) return;
    if (auto* renderer = gameObject().GetComponentInChildren<MeshRenderer>(true)) {
        renderer->material = material;
    }
}

}  // namespace hf::game
