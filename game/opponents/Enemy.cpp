/*
 * Runs one enemy that fires only while the game's stage equals its id. Two repeating paths meet in
 * openAttack: a chain of timers opens and closes the attack window, and Update reads it each frame
 * to drive the animation and the shots. Hits arrive separately through OnTriggerEnter, which
 * lowers healt and hands over to Die when none is left. The flag death is true while the enemy
 * lives; it gates both attacking and dying.
 */
#include "game/opponents/Enemy.h"

#include <algorithm>
#include <string>

#include "game/flow/AnimatorParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/opponents/OpponentGun.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameAudio.h"
#include "game/presentation/VibrationControl.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Haptics.h"
#include "platform/services/RandomSource.h"
#include "platform/ui/Text.h"

namespace hf::game {

void Enemy::Start() {
    // Read once, so a weapon stored later does not change this enemy's hit effects.
    playerWeaponId = services().store->GetInt(keys::SelectWeapon);
    const std::string aimName = "Aim" + std::to_string(id);
    if (GameObject* aimObject = world().Find(aimName)) {
        target = &aimObject->transform();
    } else {
        // Without its aim point the enemy cannot fire; it still takes hits so the level can end.
        Log::Error("Enemy ", gameObject().name(), ": no object named \"", aimName,
                   "\"; this enemy will not fire");
        // Only Fire checks this flag; the attack animation and the hits go on without it.
        inert_ = true;
    }
    if (Transform* canvas = transform().Find(names::HealthCanvas)) {
        healhCanvas = canvas;
    } else {
        Log::Warning("Enemy ", gameObject().name(), ": no child \"Canvas\" for the health text");
    }
    ShowHealth();
    anim = gameObject().GetComponentInChildren<Animator>(true);
    playerScr = world().FindObjectOfType<PlayerController>();
    Invoke([this] { StartAttackCycle(); }, kFirstCycleDelay);
}

// The timers run on whatever the stage and even after death, since Update does the gating. A draw
// of 4 opens the window for 0.4 s and closes it for 2.4 s, so the next draw comes 2.8 s after this
// one.
void Enemy::StartAttackCycle() {
    // One window: open for newTime / 10 s, closed for newTime / 10 + 2 s, then a fresh draw.
    RandomSource* random = services().random;
    newTime = random != nullptr ? random->Range(3, 7) : 3;
    openAttack = true;
    const float open = static_cast<float>(newTime) / 10.0f;
    Invoke(
        [this, open] {
            openAttack = false;
            Invoke([this] { StartAttackCycle(); }, open + 2.0f);
        },
        open);
}

void Enemy::Update() {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) return;
    if (gm->stage != id || !openAttack) {
        if (anim != nullptr) anim->SetBool(anim::Attack, false);
        return;
    }
    // Returning here leaves the attack animation as it was; only a closed window or another stage
    // lowers it.
    const PlayerController* player = playerScr.get();
    if (player == nullptr || player->playerState == PlayerState::Move || !death ||
        gm->attackPermission == AttackPermission::Open) {
        return;
    }
    if (anim != nullptr) anim->SetBool(anim::Attack, true);
    if (OpponentShotDue(time(), timestamp, timeBetweenShots)) Fire();
    // The turn is made once, in the first frame that passes every check above. A shot due in that
    // same frame leaves before the turn, from the muzzle's old pose.
    if (updateRot) {
        if (const Transform* aimAt = target.get()) {
            transform().SetRotation(LookRotation(aimAt->position() - transform().position(), kUp));
        }
        updateRot = false;
    }
}

void Enemy::Fire() {
    const Transform* aimAt = target.get();
    if (inert_ || aimAt == nullptr || gameObject().destroyed() || !bullet) return;
    const Transform* muzzle = spawnPoint.get();
    if (muzzle == nullptr) muzzle = &transform();
    FireOpponentBullet(world(), bullet, muzzle->position(), muzzle->rotation(), aimAt, constant);
}

void Enemy::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(tags::PlayerBullet)) return;
    GameManager* gm = GameManager::instance;
    // Hits stop counting once the game is lost; with no game manager they still count.
    if (gm != nullptr && gm->gameState == GameState::Lose) return;
    if (healt > 0) {
        if (gm != nullptr && gm->bulletType == BulletSelectType::DefaultBullet &&
            !bulletFx.empty()) {
            std::size_t fxIndex = 0;
            // With three effects, weapon id 2 picks the last one, while 3 or -1 falls back to the
            // first and warns once per enemy.
            if (playerWeaponId >= 0 && static_cast<std::size_t>(playerWeaponId) < bulletFx.size()) {
                fxIndex = static_cast<std::size_t>(playerWeaponId);
            } else if (!warnedFx_) {
                Log::Warning("Enemy ", gameObject().name(), ": no hit effect for weapon ",
                             playerWeaponId, ", using the first");
                warnedFx_ = true;
            }
            Transform* at = fxPst.get();
            if (at == nullptr) at = &transform();
            if (GameObject* fx =
                    Instantiate(world(), bulletFx[fxIndex], at->position(), at->rotation(), at)) {
                world().Destroy(*fx, kHitFxSeconds);
            }
        }
        healt = std::max(healt - 1, 0);
        ShowHealth();
        GameAudio::Play(world(), Cue::Hit, &transform());
        if (VibrationControl::IsOn() && services().haptics != nullptr) {
            services().haptics->SelectionPulse();
        }
    }
    // The last hit takes healt from 1 to 0 and dies in the same call. An enemy whose health was
    // set to 0 from outside skips the hit block and dies at the next bullet; one already dead
    // returns here.
    if (healt > 0 || !death) return;
    Die();
}

// OnDie listeners run before the stage is advanced, and the player is told to move only after
// that.
void Enemy::Die() {
    // Marked dead before anyone hears of it, so a hit arriving from a listener cannot die twice.
    death = false;
    isEnemyDeath = true;
    GameAudio::Play(world(), Cue::Kill, &transform());
    OnDie(world()).Raise();
    if (anim != nullptr) anim->SetTrigger(anim::Die);
    if (GameManager* gm = GameManager::instance) gm->UpgradeStage();
    if (PlayerController* player = playerScr.get()) {
        player->UpdatePosition();
        player->UpdateEnemy();
    }
    // The delay keeps the final 0 readable for a moment.
    if (Transform* canvas = healhCanvas.get()) world().Destroy(canvas->gameObject(), kCanvasDelay);
    if (DailyChallangeManager* dc = DailyChallangeManager::instance) dc->KillThreeEnemies();
}

void Enemy::OnCollisionEnter(GameObject& other) {
    if (!other.CompareTag(tags::Player)) return;
    // As a trigger the box no longer blocks the player; nothing in this class turns it solid
    // again.
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->isTrigger = true;
}

void Enemy::Death() { world().Destroy(gameObject()); }

void Enemy::ShowHealth() {
    if (Text* text = healthTxt.get()) text->text = std::to_string(healt);
}

}  // namespace hf::game
