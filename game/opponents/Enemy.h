#pragma once
// One enemy of a normal or daily-quest level, fighting at the stage `id`. The enemy of the current
// stage fires in short random bursts; each player bullet takes 1 health; at 0 it dies once: the
// stage advances, the player walks on, OnDie is raised and the kill is counted.

#include <cstdint>
#include <vector>

#include "game/flow/GameEvents.h"
#include "game/flow/GameTypes.h"
#include "game/opponents/Opponent.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"

namespace hf {
class Animator;
class Text;
}  // namespace hf

namespace hf::game {

class PlayerController;

class Enemy : public Opponent {
public:
    /// Delay from start to the first attack cycle, in game seconds.
    static constexpr float kFirstCycleDelay = 1.0f;
    /// How long a hit effect stays.
    static constexpr float kHitFxSeconds = 0.25f;
    /// Delay before the health canvas goes at death.
    static constexpr float kCanvasDelay = 0.2f;

    /// The stage at which this enemy fights.
    std::int32_t id = 0;
    /// Current health (the game's own spelling, kept on purpose; level files say "health").
    std::int32_t healt = 6;
    Ref<Text> healthTxt;
    /// The scene's player controller.
    Ref<PlayerController> playerScr;
    /// The aim point: the scene object named "Aim" + id.
    Ref<Transform> target;
    /// Alive and may attack; cleared at death.
    bool death = true;
    /// The enemy's own animation controller.
    Animator* anim = nullptr;
    /// Still has to turn towards the aim point once.
    bool updateRot = true;
    Ref<Transform> spawnPoint;
    /// The enemy bullet template (pooled).
    Prefab bullet;
    /// Bullet speed, units per second.
    float constant = 20.0f;
    float timeBetweenShots = 0.1333f;
    double timestamp = 0.0;
    /// The current attack cycle's random value (3 to 6).
    std::int32_t newTime = 0;
    /// Stored "SelectWeapon" at start.
    std::int32_t playerWeaponId = 0;
    /// Inside an attack window.
    bool openAttack = false;
    /// Set at death; read by the default bullets.
    bool isEnemyDeath = false;
    /// Hit effect per weapon id.
    std::vector<Prefab> bulletFx;
    Ref<Transform> fxPst;
    /// The child "Canvas" holding the health text (name as spelled).
    Ref<Transform> healhCanvas;
    /// The side the player leans out from to face this enemy.
    PlayerAimRotation aim = PlayerAimRotation::None;
    /// Raised at every enemy death of `world`.
    static Callbacks<>& OnDie(World& world) { return GameEvents::Of(world).enemyDie; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnCollisionEnter(GameObject& other) override;

    std::int32_t GetHealth() const { return healt; }
    /// Sets the health; the text follows at start and on hits.
    void SetHealth(std::int32_t newHealth) override { healt = newHealth; }
    /// Removes the enemy's object (offered to scene data; the game never calls it).
    void Death();
    /// Takes a bullet from the pool at the muzzle and sends it at the aim point.
    void Fire();

    // As an opponent, in the enemy's own terms.
    bool Alive() const override { return death; }
    std::int32_t Health() const override { return healt; }
    bool Attacking() const override { return openAttack; }
    std::int32_t Stage() const override { return id; }
    PlayerAimRotation LeanSide() const override { return aim; }

private:
    void StartAttackCycle();
    void ShowHealth();
    void Die();
    bool inert_ = false;
    bool warnedFx_ = false;
};

}  // namespace hf::game
