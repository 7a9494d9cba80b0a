// The end-of-level buttons: one level advance per panel, daily quests left alone, the replay and
// rewarded buttons, and panels missing a required button.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/game/economy/PanelTestScene.h"

namespace hf::game {
namespace {

namespace k = keys;

// Inherits the panel scene, the fake store and ads, and helpers such as Enter, Win and Tap from
// the shared fixture. It adds no state, so each test seeds the store keys it depends on.
class WinAndLoseButtonSettingTest : public test::PanelFixture {};

TEST_F(WinAndLoseButtonSettingTest, WinBottomTappedTwiceAdvancesOnceAndMovesOn) {
    struct Case {
        const char* what;
        std::string scene;
        std::int32_t levelAfter;
        int savesAfter;
        std::string nextScene;
        std::int32_t bossCountAfter;
    };
    // From stored level 7 with a boss count of 1, a normal win gives level 8, count 2 and one
    // save. The daily quest keeps 7 and 1, saves nothing and loads level 5, the value seeded in
    // SaveLevel.
    const Case cases[] = {
        {"normal level 7", test::SceneName(7), 8, 1, test::SceneName(8), 2},
        // A daily quest returns to the saved level and touches no progression key.
        {"daily quest", "DailyQuest_Monday", 7, 0, test::SceneName(5), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded with 5 so that the daily quest's way back cannot be confused with stored level 7.
        store.SetInt(k::SaveLevel, 5);
        store.SetInt(k::BossLevelControl, 1);
        Enter(c.scene, 7);
        Win();
        // Zeroed after entering and winning, so that only saves caused by the taps are counted.
        store.saves = 0;
        Tap({"win bottom", "win bottom"});  // a double tap lands in one frame
        EXPECT_EQ(store.GetInt(k::Level), c.levelAfter);
        EXPECT_EQ(store.saves, c.savesAfter);
        EXPECT_EQ(active().name, c.nextScene);
        EXPECT_EQ(store.GetInt(k::BossLevelControl), c.bossCountAfter) << "one progression step";
    }
}

TEST_F(WinAndLoseButtonSettingTest, AKillAtAnyMomentOfLeavingAWonLevelLeavesTheOldStepOrTheNew) {
    // What the next run reads: a mix (say "level" advanced but "SaveLevel" not) replays a won
    // level or skips a boss.
    const auto progress = [](const std::vector<KeyValueStore::Entry>& entries) {
        // A sorted map makes the comparison independent of the order of the entries, and keeping
        // five keys stops unrelated writes from looking like a mixed state.
        std::map<std::string, KeyValueStore::Value> out;
        for (const auto& e : entries) {
            for (std::string_view key :
                 {k::Level, k::SaveLevel, k::BossLevelControl, k::CurrentBossLevel, k::Coin}) {
                if (e.key == key) out.emplace(e.key, e.value);
            }
        }
        return out;
    };
    struct Case {
        const char* what;
        int from;
        std::int32_t bossCount;
    };
    // Level 7 with a boss count of 1 is the same start as in the test above, which ends in level 8
    // with a count of 2.
    const Case cases[] = {{"to the next normal level", 7, 1}, {"to a boss level", 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.SetInt(k::BossLevelControl, c.bossCount);
        Enter(test::SceneName(c.from), c.from);
        Win();
        // Taken after the win, so whatever winning itself stores belongs to the old step. The
        // store is not cleared between the cases, so each one compares with its own start.
        const auto before = progress(store.Entries());
        std::vector<std::vector<KeyValueStore::Entry>> durable;
        store.durableStates = &durable;
        Tap("win bottom");
        // Detached before the asserts, because an ASSERT returns at once and `durable` dies with
        // this pass while the store lives on.
        store.durableStates = nullptr;
        ASSERT_NE(active().name, test::SceneName(c.from));
        const auto after = progress(store.Entries());
        // If nothing had changed, the check below could not tell the old step from the new one.
        ASSERT_NE(before, after);
        for (const auto& state : durable) {
            const auto seen = progress(state);
            EXPECT_TRUE(seen == before || seen == after)
                << "level " << store.GetInt(k::Level) << ": a kill here leaves a mix";
        }
    }
}

TEST_F(WinAndLoseButtonSettingTest, NoAdvanceUnlessTheLevelIsWon) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    auto* wiring = world->FindObjectOfType<WinAndLoseButtonSetting>();
    ASSERT_NE(wiring, nullptr);
    // The handler is called directly, in the two states other than Win used in this file. The flag
    // must stay false as well as the level staying at 7.
    for (GameState state : {GameState::Play, GameState::Lose}) {
        gm.gameState = state;
        wiring->LoadNextLevelByContinueButton();
        EXPECT_EQ(store.GetInt(k::Level), 7);
        EXPECT_FALSE(wiring->isLoadLevelPressed);
    }
}

TEST_F(WinAndLoseButtonSettingTest, LoseAndRewardedButtons) {
    struct Case {
        const char* button;
        GameState state;
        bool reloads;
        RewardController pending;
    };
    // The `pending` value of the first row is not read, since a reload is checked through the
    // manager instance instead.
    const Case cases[] = {
        {"lose bottom", GameState::Lose, true, RewardController::None},
        {"Continue", GameState::Lose, false, RewardController::Respawn},
        {"claimx3", GameState::Win, false, RewardController::Claim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Held as a pointer because the replay button replaces the manager; after a reload the old
        // address is only compared, not followed.
        GameManager* gm = &Enter(test::SceneName(7), 7);
        EXPECT_EQ(world->Find("NoThanks"), nullptr) << "hidden by the wiring";
        gm->gameState = c.state;
        ads.ResetCounters();
        ads.rewardedReady = true;
        Tap(c.button);
        if (c.reloads) {
            EXPECT_NE(GameManager::instance, gm) << "the scene was loaded again";
            EXPECT_EQ(active().name, test::SceneName(7));
        } else {
            ASSERT_EQ(GameManager::instance, gm);
            // No ad result is raised in this test, so the reward chosen by the button is still
            // pending.
            EXPECT_EQ(gm->rewardController, c.pending);
            EXPECT_EQ(ads.rewardedAsks, 1);
        }
        EXPECT_EQ(store.GetInt(k::Level), 7);
    }
}

TEST_F(WinAndLoseButtonSettingTest, MissingRequiredButtonIsReportedAndTheRestStillWork) {
    // Installed before Enter, since the scene is built while loading. The button is switched off
    // during the build, before the wiring looks for it.
    world->SetSceneBuilder([](World& w, const SceneInfo& scene) {
        test::BuildPanelScene(w, scene);
        for (GameObject* o : w.AllObjects()) {
            if (o->name() == "Continue") o->SetActive(false);
        }
    });
    // Opened before the scene loads so that a message logged while wiring the buttons is caught.
    LogCapture log;
    Enter(test::SceneName(7), 7);
    EXPECT_EQ(log.Count("\"Continue\""), 1);
    Win();
    Tap("win bottom");
    EXPECT_EQ(store.GetInt(k::Level), 8);
    EXPECT_EQ(active().name, test::SceneName(8));
}

}  // namespace
}  // namespace hf::game
