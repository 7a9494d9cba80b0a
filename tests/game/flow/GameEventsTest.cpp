// The game's events belong to one world: with two worlds alive, a death, a shot or a shop change
// in one reaches only that world's handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/economy/ChestRoomManager.h"
#include "game/economy/ShopManager.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerFire.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/UpdateOffsetCamera.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A world with one enemy of 1 health at stage 0 and a camera rig that moves on a stage at each
/// enemy death, as a level has them.
struct LevelWorld {
    LevelWorld() {
        GameObject& e = world.CreateObject("Enemy0");
        e.SetTag("Enemy");
        enemy = &e.AddComponent<Enemy>();
        // One point of health, so the single bullet in KillTheEnemy is enough.
        enemy->healt = 1;
        world.CreateObject("Aim0");
        GameObject& cam = world.CreateObject("Main Camera");
        cam.AddComponent<CameraFollow>();
        rig = &cam.AddComponent<UpdateOffsetCamera>();
        // Both lists have three entries, so a counter of 1 after one death still has an offset on
        // each axis.
        rig->offsetsX = {2.0f, 3.0f, 4.0f};
        rig->offsetsZ = {0.5f, 0.6f, 0.7f};
        // Runs a frame before the constructor returns, so the tests shoot at objects that have
        // already been through a step.
        world.Step(kFrame);
    }
    // Calls the trigger handler directly instead of relying on a collision, then runs a frame so
    // that the tests read the state after the death has been handled. The step covers this world
    // only.
    void KillTheEnemy() {
        GameObject& shot = world.CreateObject("shot");
        shot.SetTag("playerBullet");
        enemy->OnTriggerEnter(shot);
        world.Step(kFrame);
    }
    World world;
    // Both pointers refer to components owned by `world`, so they must not be used after the
    // struct is gone.
    Enemy* enemy = nullptr;
    UpdateOffsetCamera* rig = nullptr;
};

class GameEventsTest : public ::testing::Test {
protected:
    // Single instances are reset on both sides of a test, so that none registered by an earlier
    // world is still there when the next one is built.
    void SetUp() override {
        SingleInstances::ResetAll();
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { SingleInstances::ResetAll(); }
};

// Both worlds exist before the first shot. With one handler list shared between them, the second
// rig would already read 1 after the first death, and the first would read 2 after both.
TEST_F(GameEventsTest, AnEnemyDeathMovesOnlyItsOwnWorldsCameraRig) {
    test::ExpectLogLine(LogLevel::Warning, "no child \"Canvas\" for the health text");
    auto first = std::make_unique<LevelWorld>();
    auto second = std::make_unique<LevelWorld>();
    first->KillTheEnemy();
    // `death` is expected to be false although the enemy has just been killed, so it cannot be
    // read as "is dead".
    EXPECT_FALSE(first->enemy->death);
    EXPECT_EQ(first->rig->counter, 1);
    EXPECT_EQ(second->rig->counter, 0) << "the other world's enemy is still alive";

    second->KillTheEnemy();
    EXPECT_EQ(first->rig->counter, 1) << "a death in the second world is not heard in the first";
    EXPECT_EQ(second->rig->counter, 1);
}

TEST_F(GameEventsTest, EachDesignNameRaisesItsOwnListInItsOwnWorld) {
    // Hides the different event signatures behind one pair of calls, so that the loops below can
    // treat each event alike. A new event needs one more row with its own subscribe and raise.
    struct Path {
        const char* name;
        std::function<void(World&, const void*, std::function<void()>)> subscribe;
        std::function<void(World&)> raise;
    };
    const std::vector<Path> paths = {
        {"Enemy::OnDie",
         [](World& w, const void* o, std::function<void()> f) {
             Enemy::OnDie(w).Subscribe(o, std::move(f));
         },
         [](World& w) { Enemy::OnDie(w).Raise(); }},
        {"BossControllerForSmallScenes::OnDie",
         [](World& w, const void* o, std::function<void()> f) {
             BossControllerForSmallScenes::OnDie(w).Subscribe(o, std::move(f));
         },
         [](World& w) { BossControllerForSmallScenes::OnDie(w).Raise(); }},
        {"PlayerFire::OnShoot",
         [](World& w, const void* o, std::function<void()> f) {
             // This event hands its handlers the projectile. The wrapper drops the argument so
             // that the plain counting handler fits.
             PlayerFire::OnShoot(w).Subscribe(o, [f = std::move(f)](GameObject&) { f(); });
         },
         [](World& w) { PlayerFire::OnShoot(w).Raise(w.CreateObject("projectile")); }},
        {"ShopManager::OnChangeWeapon",
         [](World& w, const void* o, std::function<void()> f) {
             ShopManager::OnChangeWeapon(w).Subscribe(o, std::move(f));
         },
         [](World& w) { ShopManager::OnChangeWeapon(w).Raise(); }},
        {"ShopManager::OnUpgradeDamage",
         [](World& w, const void* o, std::function<void()> f) {
             ShopManager::OnUpgradeDamage(w).Subscribe(o, std::move(f));
         },
         [](World& w) { ShopManager::OnUpgradeDamage(w).Raise(); }},
        {"ShopManager::OnUpgradeAttackSpeed",
         [](World& w, const void* o, std::function<void()> f) {
             ShopManager::OnUpgradeAttackSpeed(w).Subscribe(o, std::move(f));
         },
         [](World& w) { ShopManager::OnUpgradeAttackSpeed(w).Raise(); }},
        {"ChestRoomManager::OnChestOpened",
         [](World& w, const void* o, std::function<void()> f) {
             // Drops the ChestOpening argument, in the same way as for the shot event.
             ChestRoomManager::OnChestOpened(w).Subscribe(
                 o, [f = std::move(f)](const ChestOpening&) { f(); });
         },
         [](World& w) { ChestRoomManager::OnChestOpened(w).Raise(ChestOpening{}); }},
    };
    // Two worlds get the same subscriptions under the same owner, so that a handler list shared
    // between worlds or between event names shows up as an extra count.
    std::array<World, 2> worlds;
    // heard[w][p]: how often the handler of path p in world w ran.
    std::array<std::vector<int>, 2> heard{std::vector<int>(paths.size()),
                                          std::vector<int>(paths.size())};
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t p = 0; p < paths.size(); ++p) {
            // `w` and `p` are copied because the handler runs after these loops have ended;
            // `heard` is taken by reference so that the counts land in the shared table.
            paths[p].subscribe(worlds[w], this, [&heard, w, p] { ++heard[w][p]; });
        }
    }
    for (std::size_t p = 0; p < paths.size(); ++p) {
        SCOPED_TRACE(paths[p].name);
        // Counts start again for each event, so the expected value is 1 and not a running total.
        for (auto& row : heard) std::fill(row.begin(), row.end(), 0);
        paths[p].raise(worlds[0]);
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            for (std::size_t q = 0; q < paths.size(); ++q) {
                // Seven events in two worlds give 14 counts, and one raise may change a single
                // one. Raising event 2 must give heard[0][2] == 1 and leave the other 13 at 0.
                EXPECT_EQ(heard[w][q], w == 0 && q == p ? 1 : 0)
                    << "world " << w << ", handler of " << paths[q].name;
            }
        }
    }
}

}  // namespace
}  // namespace hf::game
