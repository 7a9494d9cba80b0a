/*
 * Turns a held touch into projectiles. Update consumes fireOpen and calls FireStart, which checks
 * the game state, waits out the arming delay and the fire interval, then hands over to Attack or,
 * on some boss-level turns, to AttackGrenade. ChangeBullet sets both the template and the game
 * manager's bullet type; Attack picks its branch by that type, so the two must change together. On
 * a boss level healthCount, taken from the boss in Start, limits how many shots Attack may fire.
 */
#include "game/player/PlayerFire.h"

#include "game/economy/ShopManager.h"
#include "game/flow/AnimatorParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelBar.h"
#include "game/flow/ObjectNames.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/opponents/Opponent.h"
#include "game/player/FirePress.h"
#include "game/player/Grenade.h"
#include "game/player/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/Rigidbody.h"

namespace hf::game {

namespace {
constexpr float kGrenadeWindUp = 1.4f;
constexpr float kGrenadeRecover = 0.5f;
}  // namespace

bool PlayerFire::IsBossLevel() const {
    const GameManager* m = gm.get();
    return m != nullptr && m->currentLevel == LevelState::BossLevel;
}

void PlayerFire::Start() {
    // Must come first: without gm, IsBossLevel answers false and ChangeBullet cannot set the
    // bullet type.
    gm = GameManager::instance;
    playerController = gameObject().GetComponent<PlayerController>();
    if (IsBossLevel()) {
        GameObject* bossObject = world().Find(names::SmallBoss);
        auto* boss = bossObject != nullptr ? bossObject->GetComponent<Opponent>() : nullptr;
        if (boss != nullptr) {
            healthCount = boss->Health();
        } else {
            // healthCount is left at its initial 0 here, and Attack fires nothing on a boss level
            // at 0 or below.
            Log::Error("PlayerFire: boss level without a showing \"SmallBoss\"");
        }
    }
    ChangeBullet();
    unlockControlGrenade = keys::GetLevel(*services().store);
}

void PlayerFire::OnEnable() {
    // ChangeBullet reads the stored weapon, so the new selection must be in the store before this
    // event is raised.
    ShopManager::OnChangeWeapon(world()).Subscribe(this, [this] { ChangeBullet(); });
}

void PlayerFire::OnDisable() { ShopManager::OnChangeWeapon(world()).Unsubscribe(this); }

void PlayerFire::Update() {
    if (fireOpen) {
        FireStart();
        fireOpen = false;
    }
    if (!target) FindEnemyTarget();
}

void PlayerFire::ChangeBullet() {
    std::int32_t weapon = services().store->GetInt(keys::SelectWeapon);
    if (bullets.empty()) {
        Log::Error("PlayerFire: no projectile templates; the player cannot fire");
        bullet = Prefab();
    } else {
        if (weapon < 0 || static_cast<std::size_t>(weapon) >= bullets.size()) {
            Log::Warning("PlayerFire: stored weapon ", weapon,
                         " has no projectile, using weapon 0");
            // Replaced before the bullet type is chosen below, so the fallback also takes the
            // pooled branch: with 5 templates, a stored 7 becomes weapon 0 and DefaultBullet. The
            // store itself keeps the 7.
            weapon = 0;
        }
        bullet = bullets[static_cast<std::size_t>(weapon)];
    }
    if (GameManager* m = gm.get()) {
        m->bulletType =
            weapon == 0 ? BulletSelectType::DefaultBullet : BulletSelectType::EffectBullet;
    }
}

// Update repeats this search each frame while target is empty and leaves a target that is set
// alone. If several enemies share the stage, the last one in the list wins.
void PlayerFire::FindEnemyTarget() {
    const GameManager* m = gm.get();
    LevelBar* bar = LevelBar::instance;
    if (m == nullptr || bar == nullptr) return;
    if (m->currentLevel != LevelState::BossLevel) {
        for (const auto& ref : bar->enemy) {
            if (Opponent* e = ref.get(); e != nullptr && e->Stage() == m->stage) {
                target = &e->Head();
            }
        }
    } else if (Opponent* boss = bar->boss.get()) {
        target = &boss->transform();
    }
}

void PlayerFire::FireStart() {
    GameManager* m = gm.get();
    const PlayerController* pc = playerController;
    const bool allowed = m != nullptr && pc != nullptr && FirePressHeld(world()) &&
                         pc->playerState != PlayerState::Move && pc->canDie &&
                         m->attackPermission != AttackPermission::Open &&
                         pc->playerState != PlayerState::Die && !openGrenadeAttack;
    // A refused call also disarms, so the next allowed call has to start a new arming delay.
    if (!allowed) {
        attack = false;
        one = true;
        return;
    }
    if (m->currentLevel == LevelState::NormalLevel) {
        Invoke(
            [this] {
                // The state may have changed during the delay, so the manager and both conditions
                // are checked again here.
                GameManager* later = gm.get();
                if (later != nullptr && later->attackPermission != AttackPermission::Open &&
                    later->leftSidePanel == LeftSidePanel::None) {
                    later->CloseLeftBtn();
                }
            },
            kArmingDelay);
    }
    if (!attack) {
        if (!one) return;
        Invoke([this] { attack = true; }, kArmingDelay);
        // Keeps the following frames from starting further delays while this one runs.
        one = false;
        return;
    }
    if (time().time < timestamp) return;
    // Counted from this frame, not from the previous due time, so a late frame causes no catch-up
    // burst: a shot at 10.0 s allows the next from 10.1333 s.
    timestamp = time().time + static_cast<double>(timeBetweenShots);
    if (IsBossLevel() && unlockControlGrenade >= kGrenadeUnlockLevel) {
        // Compares before adding: fourteen turns take count from 0 to 14 and shoot, the fifteenth
        // finds 14 and throws.
        if (count++ == kGrenadeEvery - 1) {
            AttackGrenade();
            // Closes the gate above until the throw's last step; a call in between disarms, so
            // shooting then resumes only after a fresh arming delay.
            openGrenadeAttack = true;
            count = 0;
            return;
        }
    }
    Attack();
}

void PlayerFire::Attack() {
    const bool bossLevel = IsBossLevel();
    if (bossLevel && healthCount <= 0) return;
    const GameManager* m = gm.get();
    if (m == nullptr || !bullet) return;
    const Transform* muzzle = spawnPoint.get();
    if (muzzle == nullptr) muzzle = &transform();
    World& w = world();
    if (m->bulletType == BulletSelectType::EffectBullet) {
        GameObject* shot = Instantiate(w, bullet, muzzle->position(), IdentityRotation());
        if (shot == nullptr) return;
        projectile = &shot->transform();
        // Turn before pushing, because the force follows the projectile's forward direction.
        // Without a target it keeps the identity rotation, not the muzzle's.
        if (const Transform* aim = target.get()) shot->transform().LookAt(aim->position());
        if (auto* body = shot->GetComponent<Rigidbody>()) {
            body->AddForce(shot->transform().forward() * kEffectBulletForce, ForceMode::Force);
        }
        OnShoot(w).Raise(*shot);
        if (bossLevel && playerController != nullptr) {
            const Opponent* boss = playerController->boss.get();
            // The allowance shrinks in this branch only if the boss object's name contains "Boss",
            // so renaming that object changes the count.
            if (boss != nullptr && boss->gameObject().name().find("Boss") != std::string::npos) {
                --healthCount;
            }
        }
    } else {
        GameObject* shot =
            w.Module<ObjectPool>().Take(bullet, muzzle->position(), muzzle->rotation());
        if (shot == nullptr) return;
        if (playerController != nullptr) {
            // Pooled bullets aim at the controller's enemyTransform, not at target; without an
            // enemy they keep the muzzle's rotation.
            if (const Opponent* enemy = playerController->enemyTransform.get()) {
                shot->transform().LookAt(enemy->transform().position());
            }
        }
        OnShoot(w).Raise(*shot);
        if (bossLevel) --healthCount;
    }
    DailyChallangeManager::CountShot(w);  // Thursday; counts nothing without the tracker
}

void PlayerFire::AttackGrenade() {
    Animator* animator = gameObject().GetComponentInChildren<Animator>(true);
    if (animator != nullptr) animator->SetBool(anim::Grenade, true);
    StartSequence()
        .Wait(kGrenadeWindUp)
        .Then([this] {
            // Leaving early ends only this step; the recovery step still has to run to end the
            // throw.
            if (!grenade) return;
            const Transform* muzzle = spawnPoint.get();
            if (muzzle == nullptr) muzzle = &transform();
            GameObject* thrown =
                Instantiate(world(), grenade, muzzle->position(), muzzle->rotation());
            if (thrown == nullptr) return;
            if (auto* g = thrown->GetComponent<Grenade>()) g->openAttack = true;
        })
        .Wait(kGrenadeRecover)
        .Then([this] {
            if (Animator* a = gameObject().GetComponentInChildren<Animator>(true)) {
                a->SetBool(anim::Grenade, false);
            }
            // FireStart sets this flag and this step clears it, 1.9 s after the throw began; until
            // then no shot passes the gate.
            openGrenadeAttack = false;
        });
}

}  // namespace hf::game
