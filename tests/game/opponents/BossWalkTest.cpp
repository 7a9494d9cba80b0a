// The shipped boss level's boss as the game plays it: it walks its looping path, stops at each
// path object to fire at the player for three seconds, facing the player, sends each bullet back
// to the pool after its lifetime, walks on, and after its death neither walks nor fires.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/flow/AnimatorParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/Tags.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/presentation/VibrationControl.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/WallClock.h"
#include "tests/support/ExampleConfig.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {
namespace {

class BossWalkTest : public GameWorldFixture {
protected:
    /// One frame, then what it showed: how far the boss moved, the bullets that left it this
    /// frame, and the lifetimes of the bullets that went back to the pool.
    struct Frame {
        float moved = 0.0f;
        int shots = 0;
        std::vector<double> returnedAfter;
    };
    Frame Step() {
        const Vec3 before = boss->transform().position();
        world->Step(1.0f / 60.0f);
        Frame f;
        f.moved = glm::length(boss->transform().position() - before);
        const double now = world->time().time;
        std::map<GameObject*, double> still;
        for (GameObject* o : world->AllObjects()) {
            if (!o->activeInHierarchy() || !o->CompareTag(game::tags::Bullet)) continue;
            auto it = flying.find(o);
            if (it == flying.end()) {
                ++f.shots;
                still[o] = now;
            } else {
                still[o] = it->second;
            }
        }
        for (const auto& [o, since] : flying) {
            if (!still.count(o)) f.returnedAfter.push_back(now - since);
        }
        flying = std::move(still);
        return f;
    }
    /// The boss faces the player (its forward within a few degrees of the player's direction).
    bool FacesPlayer() const {
        const Vec3 to = boss->player->position() - boss->transform().position();
        return glm::dot(boss->transform().forward(), glm::normalize(to)) > 0.99f;
    }

    game::BossControllerForSmallScenes* boss = nullptr;
    std::map<GameObject*, double> flying;
};

TEST_F(BossWalkTest, StopsToFireFacingThePlayerWalksOnAndAfterItsDeathNeitherWalksNorFires) {
    // A milestone level, so the boss's death sends the attribution milestone event.
    const ExampleConfigInstalled exampleConfig;
    RecordingAttribution attribution;
    world->services().attribution = &attribution;
    RecordingHaptics haptics;
    world->services().haptics = &haptics;
    game::VibrationControl::VibrationValue = 1;
    store.SetInt("level", 6);
    // Reached as a player reaches it, after the loader (whose daily tracker counts Monday's
    // boss kills).
    SimulatedClock monday(LocalDateTime{2026, 1, 5, 12, 0, 0, 1});
    world->services().clock = &monday;
    Load(0);
    Load("NewBossLevel1");
    boss = world->FindObjectOfType<game::BossControllerForSmallScenes>();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->player.get(), nullptr);
    ASSERT_NE(boss->anim.get(), nullptr);
    constexpr double kFrame = 1.0 / 48.0;
    const double stop = game::BossControllerForSmallScenes::kFireSeconds;
    const double lifetime = game::BossControllerForSmallScenes::kBulletLifetime;

    // The first stop: the boss starts on its first path object, stands and fires for three
    // seconds, and turns to the player within its half-second turn.
    int shots = 0;
    shots += Step().shots;  // the first frame starts the path at its first object
    ASSERT_TRUE(boss->isShooting);
    while (boss->isShooting) {
        ASSERT_LT(world->time().time, stop + kFrame) << "the stop lasts three seconds";
        const Frame f = Step();
        if (boss->isShooting) {
            EXPECT_EQ(f.moved, 0.0f) << "walking while it fires";
            // The figure shows what it does: the firing pose, not the walk.
            EXPECT_TRUE(boss->anim->GetBool(game::anim::Attack));
            EXPECT_FALSE(boss->anim->GetBool(game::anim::Walk));
        }
        shots += f.shots;
        if (world->time().time > game::BossControllerForSmallScenes::kTurnSeconds + kFrame) {
            EXPECT_TRUE(FacesPlayer()) << "at " << world->time().time;
        }
    }
    EXPECT_NEAR(shots, stop / boss->timeBetweenShots, 2.0) << "one shot every 0.1333 s";

    // Walking to the next stop: no shot on the way, and every bullet goes back to the pool
    // after its lifetime.
    int walkingFrames = 0;
    std::vector<double> returned;
    while (!boss->isShooting) {
        const Frame f = Step();
        ASSERT_LT(++walkingFrames, 60 * 30) << "the boss never reached its next stop";
        // (The frame that reaches the next stop both moves and starts the firing.)
        if (f.moved > 0.0f && !boss->isShooting) {
            EXPECT_EQ(f.shots, 0) << "a shot while walking";
            EXPECT_TRUE(boss->anim->GetBool(game::anim::Walk));
        }
        returned.insert(returned.end(), f.returnedAfter.begin(), f.returnedAfter.end());
    }
    EXPECT_GT(walkingFrames, 60);
    EXPECT_EQ(static_cast<int>(returned.size()), shots) << "bullets left in flight";
    for (const double after : returned) EXPECT_NEAR(after, lifetime, kFrame + 1e-6);

    // Killed by its own health running out, halfway through the second stop: from then on it
    // fires no more and stays where it fell, well past the time it would have walked on.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(FacesPlayer()) << "it turned back to the player at its second stop";
    GameObject& hit = world->CreateObject("player bullet");
    hit.SetTag(game::tags::PlayerBullet);
    const std::int32_t health = boss->bossHealth;
    for (std::int32_t i = 0; i < health; ++i) boss->OnTriggerEnter(hit);
    ASSERT_EQ(boss->bossHealth, 0);
    EXPECT_EQ(haptics.pulses, health) << "a pulse for every hit (vibration is on)";
    ASSERT_TRUE(boss->isDie);
    EXPECT_EQ(store.GetInt("DC_KilledBossesCount"), 1) << "Monday's challenge counts the kill";
    EXPECT_EQ(attribution.Names(), std::vector<std::string>{"evtLevelMilestone6"});
    EXPECT_EQ(game::GameManager::instance->gameState, game::GameState::Play)
        << "the player's win comes later, from the controller";
    for (int i = 0; i < 60 * 8; ++i) {
        const Frame f = Step();
        EXPECT_EQ(f.shots, 0) << "a shot after death";
        EXPECT_EQ(f.moved, 0.0f) << "walking after death";
        if (f.shots != 0 || f.moved != 0.0f) break;
    }
    world.reset();  // before the clock goes
}

}  // namespace
}  // namespace hf::test
