#pragma once
// The player's firing: a held touch becomes shots at the current stage's enemy (or the boss) after
// a short arming delay, at a fixed rate. Weapon 0 fires pooled homing bullets, every other weapon
// cloned bullets pushed by a force; boss levels throw a grenade in place of every fifteenth shot
// once the stored level reaches 16. Every projectile fired is announced through OnShoot.

#include <cstdint>
#include <vector>

#include "game/flow/GameEvents.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf::game {

class GameManager;
class PlayerController;

class PlayerFire : public Behaviour {
public:
    /// The arming delay between a press and its first shot, in game seconds.
    static constexpr float kArmingDelay = 0.2f;
    /// The grenade needs this stored level or more.
    static constexpr std::int32_t kGrenadeUnlockLevel = 16;
    /// Every this many qualifying shots in a boss level, one is a grenade.
    static constexpr std::int32_t kGrenadeEvery = 15;
    /// Damage a grenade hit takes from the remaining-shot allowance (and the boss).
    static constexpr std::int32_t kGrenadeDamage = 10;
    /// Force pushing an effect bullet along its forward direction, applied once.
    static constexpr float kEffectBulletForce = 500.0f;

    /// Muzzle: position of every projectile, rotation of pooled bullets and grenades.
    Ref<Transform> spawnPoint;
    /// Fixed fire interval; not a weapon property.
    float timeBetweenShots = 0.1333f;
    /// Aim point of effect bullets: the head of the current stage's enemy, or the boss's root.
    Ref<Transform> target;
    /// The projectile template of the selected weapon.
    Prefab bullet;
    /// Earliest game time of the next shot.
    double timestamp = 0.0;
    /// Arming latch: the arming delay of this press has elapsed.
    bool attack = false;
    /// A new arming delay may be started.
    bool one = true;
    /// Set by the player controller on each frame it handles the touch; consumed every frame.
    bool fireOpen = false;
    /// Qualifying shots counted towards the next grenade (boss levels, whole level).
    std::int32_t count = 0;
    /// The player controller on the same object.
    PlayerController* playerController = nullptr;
    /// One projectile template per weapon id, indexed by the stored "SelectWeapon".
    std::vector<Prefab> bullets;
    /// A grenade throw is in progress (no shots, no shooting pose, no shield charge).
    bool openGrenadeAttack = false;
    Prefab grenade;
    /// Raised with every projectile fired in `world`.
    static Callbacks<GameObject&>& OnShoot(World& world) { return GameEvents::Of(world).shoot; }
    Ref<GameManager> gm;
    /// Boss levels: shots still needed to bring the boss to 0 (grenade hits take 10).
    std::int32_t healthCount = 0;
    /// Stored "level" at start; grenades need kGrenadeUnlockLevel or more.
    std::int32_t unlockControlGrenade = 0;
    /// The last effect-bullet clone fired.
    Ref<Transform> projectile;

    void Start() override;
    void Update() override;
    /// While enabled, ChangeBullet follows the shop's OnChangeWeapon.
    void OnEnable() override;
    void OnDisable() override;

    /// Takes the projectile of the stored weapon and sets the game manager's bullet type. Run at
    /// start; the shop calls it again whenever the selected weapon changes.
    /// A stored id without a template falls back to the first template with one log line.
    void ChangeBullet();
    /// Aims at the current stage's enemy head (or the boss); stays missing when none matches.
    void FindEnemyTarget();
    /// The per-frame gate: conditions, arming delay, fire rate, grenade turn, shot.
    void FireStart();
    /// Fires one projectile of the current kind.
    void Attack();
    /// Starts a grenade throw (1.4 s wind-up, then the grenade, 0.5 s later done).
    void AttackGrenade();

private:
    bool IsBossLevel() const;
    bool warnedNoTarget_ = false;
};

}  // namespace hf::game
