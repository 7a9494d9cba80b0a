#pragma once
// The single boss of a boss level: walks a looping path, stops at each waypoint to face the player
// and fire for 3 s, then walks on. After the walk from its start the loop closes on the last path
// object, so the boss never jumps back to where it stood. Player bullets take 1 health and grenades
// 10; at 0 the boss dies once and raises OnDie.

#include <cstdint>
#include <vector>

#include "game/flow/GameEvents.h"
#include "game/opponents/Opponent.h"
#include "platform/core/Math.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/tween/Tween.h"

namespace hf {
class Animator;
class Camera;
class ParticleSystem;
class Text;
}  // namespace hf

namespace hf::game {

class PlayerFire;

class BossControllerForSmallScenes : public Opponent {
public:
    static constexpr float kFireSeconds = 3.0f;
    static constexpr float kTurnSeconds = 0.5f;
    /// Pool return of each boss bullet, counted on the boss.
    static constexpr float kBulletLifetime = 4.0f;
    static constexpr float kEffectSeconds = 5.0f;
    static constexpr std::int32_t kGrenadeDamage = 10;

    /// The object the path moves and turns (the boss's body).
    Ref<Transform> target;
    /// Faced when the boss shoots.
    Ref<Transform> player;
    /// Where the boss's bullets fly.
    Ref<Transform> aimTarget;
    /// The path's waypoints, in walking order.
    std::vector<Ref<Transform>> bossPathObjects;
    float pathDuration = 30.0f;
    std::int32_t bossHealth = 100;
    Ref<Text> healthText;
    /// Parameters "walk", "attack" (booleans) and "die" (trigger).
    Ref<Animator> anim;
    PathType pathType = PathType::CatmullRom;
    /// The boss bullet template (pooled).
    Prefab bulletTemplate;
    Ref<Transform> bulletPoint;
    Ref<Camera> cam;
    /// Number of the waypoint last reached.
    std::int32_t index = 0;
    /// World positions of bossPathObjects at start.
    std::vector<Vec3> waypoints;
    bool isShooting = false;
    float timeBetweenShots = 0.1333f;
    double timestamp = 0.0;
    /// Bullet speed, units per second.
    float constant = 20.0f;
    bool isDie = false;
    /// Raised at the death of the boss of `world`.
    static Callbacks<>& OnDie(World& world) { return GameEvents::Of(world).bossDie; }
    /// Played on hits by default bullets.
    Ref<ParticleSystem> fx;
    Prefab grenadeFx;
    Prefab grenadeSmokeFx;
    /// The running path tween.
    Tween t;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

    std::int32_t GetHealthBoss() const { return bossHealth; }
    /// The game's own spelling, kept on purpose.
    void SetHealtBoss(std::int32_t newHealth) { bossHealth = newHealth; }
    void Shoot();

    // As an opponent, in the boss's own terms; it fights at every stage of its level.
    bool Alive() const override { return !isDie; }
    std::int32_t Health() const override { return bossHealth; }
    void SetHealth(std::int32_t newHealth) override { SetHealtBoss(newHealth); }
    bool Attacking() const override { return isShooting; }
    std::int32_t Stage() const override { return kEveryStage; }
    Transform& Body() override {
        Transform* body = target.get();
        return body != nullptr ? *body : transform();
    }

    /// The path tween reached waypoint `n` (the start counts as 0 when away from the first point).
    void OnWaypoint(int n);

private:
    /// Starts the endless loop once the walk from the start has ended on the last path object.
    void WalkLoop();
    static float PolylineLength(Vec3 from, const std::vector<Vec3>& points);
    void Fire(float seconds);
    void ShowHealth();
    void Hit(bool grenade);
    void Die();
    void ShakeCamera();
    void Pulse();
    /// True when the path objects are numbered from 1 (the boss started away from the first).
    bool startsAway_ = false;
    /// Units per game second of the first walk; the loop keeps it.
    float walkSpeed_ = 1.0f;
    /// The player's firing, whose remaining-shot allowance grenade hits lower.
    Ref<PlayerFire> playerFire_;
};

}  // namespace hf::game
