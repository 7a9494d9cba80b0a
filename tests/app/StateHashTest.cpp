// The pinned run's hashes against the committed ones (tests/golden/state-hash.txt), and what the
// state hash counts: a change to how the game plays moves it, a change to how it looks does not.
// The browser tests check the same committed hashes from the web build.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "app/StateHash.h"
#include "game/flow/GameManager.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/LogExpectations.h"

namespace hf::app {
namespace {

// Guards the state hash from two sides. One test computes the hash lines of a fixed run and
// compares them with the golden file, or writes that file when an environment variable asks for
// it. The other runs a live session, then alters one thing at a time and checks whether
// GameStateHash moves, and that it is back at its starting value before the next change. The
// fixture clears the process-wide single instances around both.
const std::string kPinFile = std::string(HOLDFIRE_CONTENT_DIR) + "/../tests/golden/state-hash.txt";

SceneList ShippedScenes() {
    return ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json").scenes;
}

class StateHashTest : public ::testing::Test {
protected:
    // The instances outlive a session, so they are reset here as well as in TearDown: a test
    // neither inherits a game from an earlier one nor leaves its own behind.
    void SetUp() override {
        SingleInstances::ResetAll();
        test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
    }
    void TearDown() override { SingleInstances::ResetAll(); }
};

TEST_F(StateHashTest, PinnedRunGivesTheCommittedHashes) {
    const std::string actual =
        PinnedHashLines(PinnedStateHashes(ShippedScenes(), HOLDFIRE_CONTENT_DIR));
    // scripts/pin-state-hash sets this to rewrite the committed file after a deliberate change.
    if (const char* update = std::getenv("HOLDFIRE_PIN_STATE_HASH"); update && *update) {
        // An empty variable counts as unset. Skipping returns from the test, so a run that rewrote
        // the file is reported as skipped and not as a match.
        std::ofstream(kPinFile) << actual;
        GTEST_SKIP() << "wrote " << kPinFile;
    }
    std::ifstream in(kPinFile);
    ASSERT_TRUE(in) << "no " << kPinFile << ": run scripts/pin-state-hash";
    std::stringstream pinned;
    pinned << in.rdbuf();
    EXPECT_EQ(pinned.str(), actual)
        << "the pinned run plays differently. If the game change is deliberate, run "
           "scripts/pin-state-hash and say why in the commit message.";
}

TEST_F(StateHashTest, CountsWhatThePlayChangesAndNotWhatIsOnlyDrawn) {
    MemoryStore store;
    GameSessionConfig config;
    config.contentDir = HOLDFIRE_CONTENT_DIR;
    GameSession session(ShippedScenes(), store, config);
    ASSERT_TRUE(session.StartAt(1));
    // No frame runs after these 30, so a later difference in the hash comes from the change under
    // test and not from play going on.
    session.RunFrames(30);
    World& world = session.world();
    game::Enemy* enemy = world.FindObjectOfType<game::Enemy>();
    game::PlayerController* player = world.FindObjectOfType<game::PlayerController>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(player, nullptr);
    GameObject* camera = world.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // The store is hashed together with the world, which is why a changed coin count has to show.
    const std::uint64_t before = GameStateHash(world, store);

    struct Case {
        const char* what;
        bool moves;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // Copies of the starting values let the undo steps put back the exact bits; subtracting the
    // offset again could leave a rounding error.
    const Vec3 enemyAt = enemy->transform().position();
    const Vec3 playerAt = player->transform().position();
    const std::int32_t health = enemy->healt;
    const Case cases[] = {
        {"an enemy loses health", true, [&] { enemy->healt -= 1; }, [&] { enemy->healt = health; }},
        {"an enemy moves a millimetre", true,
         [&] { enemy->transform().SetPosition(enemyAt + Vec3(0.001f, 0.0f, 0.0f)); },
         [&] { enemy->transform().SetPosition(enemyAt); }},
        {"the character moves", true,
         [&] { player->transform().SetPosition(playerAt + Vec3(0.0f, 0.0f, 0.5f)); },
         [&] { player->transform().SetPosition(playerAt); }},
        {"the stage advances", true, [] { ++game::GameManager::instance->stage; },
         [] { --game::GameManager::instance->stage; }},
        {"a stored value changes", true, [&] { store.SetInt("Coin", store.GetInt("Coin") + 1); },
         [&] { store.SetInt("Coin", store.GetInt("Coin") - 1); }},
        {"an enemy position creeps in its last bits", false,
         [&] {
             // nextafter gives the neighbouring float, about 0.0000001 away for an x near 1. The
             // hash has to ignore that and still notice the 0.001 of the millimetre case.
             enemy->transform().SetPosition(
                 Vec3(std::nextafter(enemyAt.x, 1e9f), enemyAt.y, enemyAt.z));
         },
         [&] { enemy->transform().SetPosition(enemyAt); }},
        {"the camera moves", false,
         [&] { camera->transform().SetPosition(Vec3(5.0f, 5.0f, 5.0f)); }, [] {}},
    };
    for (const Case& c : cases) {
        c.change();
        // One comparison covers both directions: the hash must differ where moves is true and stay
        // equal where it is false.
        EXPECT_EQ(GameStateHash(world, store) != before, c.moves) << c.what;
        c.undo();
        // Checking the undo keeps the cases independent. The camera case has an empty undo, so
        // here it shows that a camera left in its new place still gives the starting hash.
        EXPECT_EQ(GameStateHash(world, store), before) << c.what << " undone";
    }
}

}  // namespace
}  // namespace hf::app
