// Enemies and enemy bullets: health counting to death, ignored hits, and the head hit that only
// kills an exposed, unshielded player in a fight still being fought.

#include <gtest/gtest.h>

#include "game/player/bulletDestroy.h"
#include "platform/engine/ObjectPool.h"
#include "platform/services/Haptics.h"
#include "tests/game/opponents/CombatScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

using game::LevelState;

class EnemyTest : public CombatFixture {
protected:
    GameObject& PlayerBullet() {
        GameObject& b = world->CreateObject("hit");
        b.SetTag("playerBullet");
        return b;
    }
};

TEST_F(EnemyTest, SixHealthDiesOnTheSixthBulletOnceAndLaterHitsChangeNothing) {
    Build(LevelState::NormalLevel, {6, 10, 16});
    Expose();
    world->Step(1.0f / 60.0f);
    int deaths = 0;
    game::Enemy::OnDie(*world).Subscribe(this, [&deaths] { ++deaths; });
    game::Enemy& enemy = *enemies[0];
    GameObject& bullet = PlayerBullet();
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) {
        enemy.OnTriggerEnter(bullet);
        texts.push_back(enemy.healthTxt->text);
        EXPECT_EQ(deaths, i < 5 ? 0 : 1) << "hit " << i + 1;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0", "0", "0"}));
    EXPECT_EQ(gm->stage, 1);
    EXPECT_TRUE(enemy.isEnemyDeath);
    EXPECT_FALSE(enemy.death);
}

TEST_F(EnemyTest, HitsAfterALossAndOtherTagsAreIgnored) {
    Build(LevelState::NormalLevel, {6, 10, 16});
    Expose();
    world->Step(1.0f / 60.0f);
    GameObject& stray = world->CreateObject("stray");
    stray.SetTag("bullet");
    enemies[0]->OnTriggerEnter(stray);
    EXPECT_EQ(enemies[0]->GetHealth(), 6);
    gm->gameState = game::GameState::Lose;
    enemies[0]->OnTriggerEnter(PlayerBullet());
    EXPECT_EQ(enemies[0]->GetHealth(), 6);
}

TEST_F(EnemyTest, EnemyBulletAtTheHeadKillsOnlyAnExposedUnshieldedPlayerInPlay) {
    struct Case {
        const char* name;
        bool canDie;
        bool shield;
        game::GameState state;
        bool backInPool;
        game::GameState after;
        /// A boss level whose boss has just died: its win is declared 2 s later.
        bool bossDead = false;
    };
    const Case cases[] = {
        {"in cover", false, false, game::GameState::Play, true, game::GameState::Play},
        {"under the umbrella", true, true, game::GameState::Play, true, game::GameState::Play},
        {"after a win", true, false, game::GameState::Win, false, game::GameState::Win},
        {"exposed", true, false, game::GameState::Play, false, game::GameState::Lose},
        {"after the boss's death", true, false, game::GameState::Play, true, game::GameState::Play,
         true},
    };
    const Prefab enemyBullet("enemy bullet", [](World& w) -> GameObject& {
        GameObject& b = w.CreateObject("enemy bullet");
        b.SetTag("bullet");
        b.AddComponent<Rigidbody>();
        b.AddComponent<game::bulletDestroy>();
        return b;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemies.clear();
        boss = nullptr;
        if (c.bossDead) {
            Build(LevelState::BossLevel, {1});
        } else {
            Build(LevelState::NormalLevel, {6, 10, 16});
        }
        Expose();
        world->Step(1.0f / 60.0f);
        if (c.bossDead) boss->OnTriggerEnter(PlayerBullet());
        controller->canDie = c.canDie;
        controller->shieldControl = c.shield;
        gm->gameState = c.state;
        auto& pool = world->Module<ObjectPool>();
        GameObject* shot = pool.Take(enemyBullet, Vec3(0.0f), IdentityRotation());
        ASSERT_NE(shot, nullptr);
        GameObject& head = world->CreateObject("head");
        head.SetTag("playerHead");
        shot->GetComponent<game::bulletDestroy>()->OnCollisionEnter(head);
        EXPECT_EQ(pool.IsInPool(*shot), c.backInPool);
        EXPECT_EQ(gm->gameState, c.after);
        EXPECT_EQ(controller->playerState == game::PlayerState::Die,
                  c.after == game::GameState::Lose);
        if (!c.backInPool) {
            // Whatever happened, the lifetime brings the bullet back within 5 s.
            StepGameSeconds(5.1);
            EXPECT_TRUE(pool.IsInPool(*shot));
        }
    }
}

/// Notes where each bullet an enemy takes from the pool starts: each shot wakes one.
class ShotCounter final : public Behaviour {
public:
    static inline std::vector<float>* shots = nullptr;
    void OnEnable() override {
        if (shots != nullptr) shots->push_back(transform().position().z);
    }
};

TEST_F(EnemyTest, OnlyTheStagesEnemyFiresInBurstsWhileThePlayerStandsAndNoPanelIsOpen) {
    // An enemy's window opens 1 s after it starts, stays open newTime / 10 s and shuts for
    // newTime / 10 + 2 s; while open it fires every 0.1333 s, on the first frame at or past each
    // shot's time (7 frames of 1/48 game second here).
    constexpr double kFrame = 1.0 / 48.0;
    constexpr double kShotEvery = 7.0 * kFrame;
    struct Case {
        const char* what;
        std::int32_t stage;
        game::PlayerState player;
        game::AttackPermission panel;
        int firing;  // which enemy fires, -1 none
    };
    const Case cases[] = {
        {"the first stage, the player standing", 0, game::PlayerState::Attack,
         game::AttackPermission::Close, 0},
        {"the second stage", 1, game::PlayerState::Attack, game::AttackPermission::Close, 1},
        {"the player walking", 0, game::PlayerState::Move, game::AttackPermission::Close, -1},
        {"a menu panel open", 0, game::PlayerState::Attack, game::AttackPermission::Open, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        enemies.clear();
        std::vector<float> fired;
        ShotCounter::shots = &fired;
        Build(LevelState::NormalLevel, {6, 10, 16});
        const Prefab enemyBullet("enemy bullet", [](World& w) -> GameObject& {
            GameObject& b = w.CreateObject("enemy bullet");
            b.SetTag("bullet");
            b.AddComponent<Rigidbody>();
            b.AddComponent<ShotCounter>();
            return b;
        });
        for (game::Enemy* e : enemies) e->bullet = enemyBullet;
        Expose();
        world->Step(1.0f / 60.0f);
        gm->stage = c.stage;
        controller->playerState = c.player;
        gm->attackPermission = c.panel;

        struct Burst {
            double start;
            double open;  // the window's length, drawn as it opened
            int shots = 0;
        };
        std::vector<Burst> bursts;
        const double start = world->time().time;
        std::size_t seen = 0;
        while (world->time().time < start + 8.0) {
            world->Step(1.0f / 60.0f);
            for (; seen < fired.size(); ++seen) {
                const double t = world->time().time - start;
                ASSERT_GE(c.firing, 0) << "a shot at " << t << " s";
                EXPECT_FLOAT_EQ(fired[seen], 10.0f + 10.0f * static_cast<float>(c.firing))
                    << "the bullet came from another enemy";
                if (bursts.empty() || t > bursts.back().start + 1.0) {
                    const double open = enemies[static_cast<std::size_t>(c.firing)]->newTime / 10.0;
                    bursts.push_back({t, open});
                }
                ++bursts.back().shots;
            }
        }
        ShotCounter::shots = nullptr;
        // The enemy that fires has turned to face its aim point (the player); the others have
        // not moved.
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const Transform& t = enemies[i]->transform();
            const Vec3 facing = t.rotation() * kForward;
            const Vec3 toAim = glm::normalize(Vec3(0.0f) - t.position());
            EXPECT_NEAR(glm::dot(facing, static_cast<int>(i) == c.firing ? toAim : kForward), 1.0f,
                        1e-4f)
                << "enemy " << i;
        }
        if (c.firing < 0) continue;
        ASSERT_GE(bursts.size(), 2u);
        EXPECT_NEAR(bursts[0].start, 1.0, kFrame + 1e-6);
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            SCOPED_TRACE("burst " + std::to_string(i + 1));
            EXPECT_GE(bursts[i].open, 0.3 - 1e-6);
            EXPECT_LE(bursts[i].open, 0.6 + 1e-6);
            EXPECT_EQ(bursts[i].shots, static_cast<int>((bursts[i].open - 1e-6) / kShotEvery) + 1);
            if (i + 1 < bursts.size()) {
                // Two timed waits, each ending on a frame.
                EXPECT_NEAR(bursts[i + 1].start - bursts[i].start, 2.0 * bursts[i].open + 2.0,
                            2.0 * kFrame + 1e-6);
            }
        }
    }
}

TEST_F(EnemyTest, EachHitShowsTheWeaponsEffectForAQuarterSecondAndPulsesWhenVibrationIsOn) {
    // The first weapon's bullets bring no effect of their own: the enemy shows the hit effect
    // of the weapon in hand (the first one for a weapon it has none for). The other weapons'
    // bullets burst themselves, so the enemy shows none.
    struct Case {
        const char* what;
        std::int32_t weapon;
        game::BulletSelectType bullets;
        std::int32_t vibration;
        const char* effect;  // nullptr: none
        int pulses;
    };
    const Case cases[] = {
        {"the first weapon", 0, game::BulletSelectType::DefaultBullet, 1, "fx0", 1},
        {"the third weapon's effect", 2, game::BulletSelectType::DefaultBullet, 1, "fx2", 1},
        {"a weapon without an effect", 9, game::BulletSelectType::DefaultBullet, 1, "fx0", 1},
        {"effect bullets", 1, game::BulletSelectType::EffectBullet, 1, nullptr, 1},
        {"vibration off", 0, game::BulletSelectType::DefaultBullet, 0, "fx0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        enemies.clear();
        if (c.weapon == 9) AllowLogLine(LogLevel::Warning, "no hit effect for weapon 9");
        // The fixture's player has two projectiles; a later weapon fires the first.
        if (c.weapon >= 2) AllowLogLine(LogLevel::Warning, "has no projectile, using weapon 0");
        RecordingHaptics haptics;
        world->services().haptics = &haptics;
        game::VibrationControl::VibrationValue = c.vibration;
        store.SetInt("SelectWeapon", c.weapon);
        Build(LevelState::NormalLevel, {6, 10, 16});
        for (int i = 0; i < 3; ++i) {
            const std::string name = "fx" + std::to_string(i);
            enemies[0]->bulletFx.push_back(
                Prefab(name, [name](World& w) -> GameObject& { return w.CreateObject(name); }));
        }
        Expose();
        world->Step(1.0f / 60.0f);
        gm->bulletType = c.bullets;
        enemies[0]->OnTriggerEnter(PlayerBullet());
        auto effects = [&] {
            std::vector<std::string> names;
            for (GameObject* o : world->AllObjects()) {
                if (!o->destroyed() && o->name().rfind("fx", 0) == 0) names.push_back(o->name());
            }
            return names;
        };
        EXPECT_EQ(effects(),
                  c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{});
        EXPECT_EQ(haptics.pulses, c.pulses);
        StepGameSeconds(game::Enemy::kHitFxSeconds + 0.05);
        EXPECT_TRUE(effects().empty()) << "the effect outlived its quarter second";
        TearDown();  // before the haptics go
        SetUp();
    }
}

}  // namespace
}  // namespace hf::test
