// Player firing: the arming delay and fire rate, the gates that stop it, the weapon choice, the
// boss allowance and the grenade turn.

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "tests/game/opponents/CombatScene.h"

namespace hf::test {
namespace {

using game::LevelState;

class FireTest : public CombatFixture {
protected:
    /// Shot times in game seconds, measured from the press.
    std::vector<double> shotTimes;
    double pressedAt = 0.0;

    void RecordShots() {
        game::PlayerFire::OnShoot(*world).Subscribe(
            this, [this](GameObject&) { shotTimes.push_back(world->time().time - pressedAt); });
    }
    void Press() {
        pressedAt = world->time().time;
        touch().Press(Vec2(100.0f, 100.0f));
    }
    /// One frame of game time at the level's time scale: the tolerance of every timing check.
    double Frame() const { return world->time().timeScale / 60.0; }
};

TEST_F(FireTest, ArmingDelayThenFixedRate) {
    Build(LevelState::NormalLevel, {50, 50, 50});
    Expose();
    RecordShots();
    world->Step(1.0f / 60.0f);

    // A press released before the arming delay fires nothing.
    Press();
    StepGameSeconds(0.15);
    touch().Release();
    StepGameSeconds(0.05);
    EXPECT_TRUE(shotTimes.empty());
    StepGameSeconds(1.0);
    EXPECT_TRUE(shotTimes.empty());

    // The latch was reset by the release; a fresh press arms again. (A delay that completed
    // after a release re-arms the next press at once, so wait for a clean state first.)
    fire->attack = false;
    fire->one = true;
    Press();
    StepGameSeconds(2.0);
    ASSERT_GE(shotTimes.size(), 10u);
    EXPECT_GE(shotTimes[0], game::PlayerFire::kArmingDelay - 1e-6);
    // Up to three frames late: the press lands on the next frame, the delay ends after the
    // frame's updates, and the shot comes on the following one.
    EXPECT_LE(shotTimes[0], game::PlayerFire::kArmingDelay + 3.0 * Frame() + 1e-6);
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        const double gap = shotTimes[i] - shotTimes[i - 1];
        EXPECT_GE(gap, 0.1333 - 1e-6) << "shot " << i;
        EXPECT_LE(gap, 0.1333 + Frame() + 1e-6) << "shot " << i;
    }
}

TEST_F(FireTest, PressSoonAfterALiftFiresWhenTheFirstPressArmingEnds) {
    // The arming delay started by a press is not cancelled by its lift: a press that comes
    // back before that delay ends fires when it ends, sooner than its own delay. Once the delay
    // has ended with the finger up, the lifted frames reset the latch and the next press arms
    // afresh.
    struct Case {
        const char* name;
        double held;        ///< the first press, lifted before its delay ends
        double up;          ///< the finger up before the second press
        bool firstDelayOn;  ///< the second press fires when the first press's delay ends
    };
    const Case cases[] = {
        {"back within the first delay", 0.10, 0.05, true},
        {"back just before it ends", 0.05, 0.12, true},
        {"back after it ended", 0.15, 0.30, false},
    };
    const double delay = game::PlayerFire::kArmingDelay;
    Build(LevelState::NormalLevel, {500, 500, 500});
    Expose();
    RecordShots();
    world->Step(1.0f / 60.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press();
        StepGameSeconds(c.held);
        touch().Release();
        StepGameSeconds(c.up);
        shotTimes.clear();
        Press();
        StepGameSeconds(0.5);
        ASSERT_FALSE(shotTimes.empty());
        const double expected = c.firstDelayOn ? delay - c.held - c.up : delay;
        EXPECT_GE(shotTimes[0], expected - Frame() - 1e-6);
        EXPECT_LE(shotTimes[0], expected + 3.0 * Frame() + 1e-6);
        touch().Release();
        StepGameSeconds(1.0);
    }
}

TEST_F(FireTest, OpenPanelOrUnexposedPlayerFiresNothingAndResetsTheLatch) {
    struct Case {
        const char* name;
        game::AttackPermission permission;
        bool canDie;
        game::PlayerState state;
    };
    const Case cases[] = {
        {"panel open", game::AttackPermission::Open, true, game::PlayerState::Attack},
        {"in cover", game::AttackPermission::Close, false, game::PlayerState::Attack},
        {"walking", game::AttackPermission::Close, true, game::PlayerState::Move},
        {"dead", game::AttackPermission::Close, true, game::PlayerState::Die},
    };
    Build(LevelState::NormalLevel, {50, 50, 50});
    Expose();
    RecordShots();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shotTimes.clear();
        gm->attackPermission = c.permission;
        controller->canDie = c.canDie;
        controller->playerState = c.state;
        Press();
        StepGameSeconds(1.0);
        EXPECT_TRUE(shotTimes.empty());
        EXPECT_FALSE(fire->attack);
        EXPECT_TRUE(fire->one);
        touch().Release();
        world->Step(1.0f / 60.0f);
    }
}

TEST_F(FireTest, StoredWeaponChoosesTheProjectileKindAndBadIdsFallBackToTheFirst) {
    struct Case {
        std::int32_t stored;
        game::BulletSelectType kind;
        bool warns;
    };
    const Case cases[] = {
        {0, game::BulletSelectType::DefaultBullet, false},
        {1, game::BulletSelectType::EffectBullet, false},
        {7, game::BulletSelectType::DefaultBullet, true},
        {-3, game::BulletSelectType::DefaultBullet, true},
    };
    Build(LevelState::NormalLevel, {50, 50, 50});
    Expose();
    world->Step(1.0f / 60.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetInt(game::keys::SelectWeapon, c.stored);
        LogCapture log;
        fire->ChangeBullet();
        EXPECT_EQ(gm->bulletType, c.kind);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
        EXPECT_EQ(fire->bullet.key(),
                  fire->bullets[c.kind == game::BulletSelectType::DefaultBullet ? 0u : 1u].key());
    }
}

TEST_F(FireTest, DefaultBulletsInFlightVanishWhenAnyEnemyDies) {
    Build(LevelState::NormalLevel, {1, 50, 50});
    Expose();
    RecordShots();
    Press();
    StepGameSeconds(0.6);
    touch().Release();
    world->Step(1.0f / 60.0f);
    ASSERT_GE(shotTimes.size(), 2u);
    ASSERT_FALSE(world->FindObjectsOfType<game::DefaultBullet>().empty());

    GameObject& hit = world->CreateObject("hit");
    hit.SetTag("playerBullet");
    enemies[2]->OnTriggerEnter(hit);  // not the stage's enemy: any death clears the air
    enemies[0]->OnTriggerEnter(hit);
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(world->FindObjectsOfType<game::DefaultBullet>(true).empty());
}

TEST_F(FireTest, BossAllowanceCapsDefaultBulletsAtTheBossHealth) {
    Build(LevelState::BossLevel, {24});
    Expose();
    CountShots();
    Press();
    StepGameSeconds(8.0);
    EXPECT_EQ(shots, 24);
    EXPECT_LE(fire->healthCount, 0);
}

TEST_F(FireTest, GrenadeTakesTheFifteenthShotFromStoredLevelSixteen) {
    struct Case {
        std::int32_t level;
        int bulletsBeforeThrow;
        bool grenade;
    };
    for (const Case c : {Case{15, 15, false}, Case{16, 14, true}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        enemies.clear();
        boss = nullptr;
        shots = 0;
        store.SetInt(game::keys::Level, c.level);
        Build(LevelState::BossLevel, {100});
        Expose();
        CountShots();
        Press();
        // Hold until the fifteenth turn has come (a throw starts or a fifteenth bullet flies).
        for (int frame = 0; frame < 600 && !fire->openGrenadeAttack && shots < 15; ++frame) {
            world->Step(1.0f / 60.0f);
        }
        EXPECT_EQ(shots, c.bulletsBeforeThrow);
        EXPECT_EQ(fire->openGrenadeAttack, c.grenade);
        StepGameSeconds(1.45);
        EXPECT_EQ(!world->FindObjectsOfType<game::Grenade>().empty(), c.grenade);
        if (c.grenade) {
            EXPECT_TRUE(world->FindObjectsOfType<game::Grenade>().front()->openAttack);
            StepGameSeconds(0.6);
            EXPECT_FALSE(fire->openGrenadeAttack);
        }
    }
}

}  // namespace
}  // namespace hf::test
