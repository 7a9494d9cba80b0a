// The end-of-level buttons: one level advance per panel, daily quests left alone, the replay and
// rewarded buttons, and panels missing a required button.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/game/economy/PanelTestScene.h"

namespace hf::game {
namespace {

namespace k = keys;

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
    const Case cases[] = {
        {"normal level 7", test::SceneName(7), 8, 1, test::SceneName(8), 2},
        // A daily quest returns to the saved level and touches no progression key.
        {"daily quest", "DailyQuest_Monday", 7, 0, test::SceneName(5), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.SetInt(k::SaveLevel, 5);
        store.SetInt(k::BossLevelControl, 1);
        Enter(c.scene, 7);
        Win();
        store.saves = 0;
        Tap({"win bottom", "win bottom"});  // a double tap lands in one frame
        EXPECT_EQ(store.GetInt(k::Level), c.levelAfter);
        EXPECT_EQ(store.saves, c.savesAfter);
        EXPECT_EQ(active().name, c.nextScene);
        EXPECT_EQ(store.GetInt(k::BossLevelControl), c.bossCountAfter) << "one progression step";
    }
}

TEST_F(WinAndLoseButtonSettingTest, NoAdvanceUnlessTheLevelIsWon) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    auto* wiring = world->FindObjectOfType<WinAndLoseButtonSetting>();
    ASSERT_NE(wiring, nullptr);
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
    const Case cases[] = {
        {"lose bottom", GameState::Lose, true, RewardController::None},
        {"Continue", GameState::Lose, false, RewardController::Respawn},
        {"claimx3", GameState::Win, false, RewardController::Claim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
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
            EXPECT_EQ(gm->rewardController, c.pending);
            EXPECT_EQ(ads.rewardedAsks, 1);
        }
        EXPECT_EQ(store.GetInt(k::Level), 7);
    }
}

TEST_F(WinAndLoseButtonSettingTest, MissingRequiredButtonIsReportedAndTheRestStillWork) {
    world->SetSceneBuilder([](World& w, const SceneInfo& scene) {
        test::BuildPanelScene(w, scene);
        for (GameObject* o : w.AllObjects()) {
            if (o->name() == "Continue") o->SetActive(false);
        }
    });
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
