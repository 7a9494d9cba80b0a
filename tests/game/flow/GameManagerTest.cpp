// The game manager's payments, rewards, events and the start of play.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/economy/ShopBtnAnimation.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/RewardedShop.h"
#include "platform/engine/GameObject.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

namespace k = keys;

// Stands in for the real shop and counts the calls it gets. It is a Behaviour so that it can be
// attached to a scene object, and a RewardedShop so that the manager can use it through that
// interface.
class FakeShop final : public Behaviour, public RewardedShop {
public:
    void UnlockRandomItem() override { ++randomUnlocks; }
    void WeaponBuyButton() override { ++weaponBuys; }
    int randomUnlocks = 0;
    int weaponBuys = 0;
};

class GameManagerTest : public test::GameWorldFixture {
protected:
    // The base set-up comes first because the subscriptions below need the world's links. Events
    // are recorded from here on, including those sent while a scene loads.
    void SetUp() override {
        GameWorldFixture::SetUp();
        links().attributionSent.Subscribe(
            this, [this](std::string_view e) { attribution.emplace_back(e); });
        links().progressionSent.Subscribe(
            this, [this](ProgressionStatus s, std::string_view name, std::int32_t score) {
                // The name arrives as a view, so it is copied into a string that can be read after
                // the event is over.
                progression.push_back({s, std::string(name), score});
            });
    }
    /// Enters a scene by name with stored "level" `level`, and runs its first frame.
    GameManager& Enter(std::string_view scene, std::int32_t level) {
        // Written before the load, because creating the manager reads the stored level.
        store.SetInt(k::Level, level);
        Load(scene);
        world->Step(1.0f / 60.0f);
        // Drops what leaving the old scene and starting the new one sent, so that a test sees only
        // the events of its own actions. Tests about start events call Load directly.
        attribution.clear();
        progression.clear();
        // The reference holds only until the next scene load, which creates another manager.
        return *GameManager::instance;
    }
    // Advances stage by stage, however many the scene has. Call it only where the stages end in a
    // win, because the loop has no other exit.
    void Win(GameManager& gm) {
        while (gm.gameState != GameState::Win) gm.UpgradeStage();
    }
    /// The rewarded protocol: the caller's pending value, the request, the network's answer.
    void Rewarded(GameManager& gm, RewardController what, RewardedAdResult result) {
        // The pending reward must be set before the answer arrives, since the answer itself says
        // only how the ad ended and not what to pay.
        gm.rewardController = what;
        ads.rewardedReady = true;
        gm.RequestRewarded();
        ads.results.Raise(result);
    }
    // Loads another level to make the current manager go away, which is when a won level pays.
    // Unlike Enter it keeps the recorded events.
    void Leave() { Load(test::SceneName(20)); }
    // Counts by name, because Leave also records the start event of the level it loads.
    int CompleteEvents() const {
        int n = 0;
        for (const auto& p : progression) n += p.name == "LevelComplete" ? 1 : 0;
        return n;
    }

    struct Progression {
        ProgressionStatus status;
        std::string name;
        std::int32_t score;
    };
    std::vector<std::string> attribution;
    std::vector<Progression> progression;
};

// Uses Load with an empty store. The saved scene comes from the scene's own number, 12, while the
// start event carries the stored level, 1.
TEST_F(GameManagerTest, CreationStoresLevelAndSavedSceneAndStartsTheClockAndLevelEvent) {
    Load(test::SceneName(12));
    EXPECT_EQ(store.GetInt(k::Level), 1);  // fresh install
    EXPECT_EQ(store.GetInt(k::SaveLevel), 12);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.25f);
    // Stops the test here if nothing was recorded, as back() on an empty vector is undefined.
    ASSERT_FALSE(progression.empty());
    EXPECT_EQ(progression.back().name, "LevelStart");
    EXPECT_EQ(progression.back().score, 1);
}

TEST_F(GameManagerTest, WonLevelPaysOnLeavingUnlessTheTripleClaimPaid) {
    // The rows with a level below 1 make the manager warn, so the warning is announced before they
    // run.
    test::ExpectLogLine(LogLevel::Warning, "is below 1; the level pays as level 1");
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        std::string scene;
        std::int32_t level;
        bool claim;
        std::int32_t coinsAtClaim;
        std::int32_t coinsAfterLeave;
        int completeEvents;
    };
    // The normal and boss rows fit 100 + 2 * level: level 7 gives 114, level 12 gives 124, and
    // anything below 1 gives 102. A daily quest gives 200. A claim triples the sum, as in 3 * 114
    // = 342, and stops at the largest 32-bit value instead of wrapping.
    const Case cases[] = {
        {"normal level 7", test::SceneName(7), 7, false, 0, 114, 1},
        {"normal level 7, triple claim", test::SceneName(7), 7, true, 342, 342, 0},
        {"daily quest", "DailyQuest_Monday", 7, false, 0, 200, 1},
        {"daily quest, triple claim", "DailyQuest_Monday", 7, true, 600, 600, 0},
        {"boss level 12", "NewBossLevel4", 12, false, 0, 124, 1},
        {"stored level past any real range", test::SceneName(7), kMax, true, kMax, kMax, 0},
        // A damaged save's level below 1 pays as level 1 and never takes coins away.
        {"negative stored level", test::SceneName(7), -7, false, 0, 102, 1},
        {"lowest stored level", test::SceneName(7), kMin, false, 0, 102, 1},
        {"lowest stored level, triple claim", test::SceneName(7), kMin, true, 306, 306, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier passes end in level 20, which was not won, so leaving it adds no coins to the
        // cleared store.
        store.Clear();
        GameManager& gm = Enter(c.scene, c.level);
        const bool daily = gm.currentLevel == LevelState::DailyQuest;
        Win(gm);
        if (c.claim) {
            // The claim pays at once and takes the place of the payment on leaving. The coins
            // therefore stay at 342 after Leave, and no completion event is sent.
            Rewarded(gm, RewardController::Claim, RewardedAdResult::Finished);
            EXPECT_EQ(store.GetInt(k::Coin), c.coinsAtClaim);
            EXPECT_EQ(gm.rewardController, RewardController::None);
            EXPECT_TRUE(gm.isRewardedAdWatchedAfterGameEnd);
            EXPECT_EQ(world->Find("claimx3"), nullptr);  // hidden
            // Compares the whole list, so a missing, extra or reordered event fails.
            EXPECT_EQ(attribution,
                      (std::vector<std::string>{"evtRewardedRequested", "evtRewardedWatched",
                                                "evtClaimTripleCoins"}));
        }
        // Done before leaving, as in play, and the payment must still be for the level just won:
        // 114 for level 7, not 116 for level 8. The largest level is left out because adding 1
        // would overflow.
        if (!daily && c.level < kMax) k::AddInt(store, k::Level, 1);  // the continue button
        Leave();
        EXPECT_EQ(store.GetInt(k::Coin), c.coinsAfterLeave);
        EXPECT_EQ(CompleteEvents(), c.completeEvents);
        if (c.completeEvents == 1) {
            // The completion event comes first because the old level ends before level 20 sends
            // its start event.
            EXPECT_EQ(progression.front().name, "LevelComplete");
            // The event carries the stored level as it is at leaving: 7 becomes 8 after continue,
            // and -7 becomes -6, so the lower limit of 1 applies to the coins only. A daily quest
            // does not advance and reports 7.
            EXPECT_EQ(progression.front().score, daily ? c.level : c.level + 1);
        }
    }
}

TEST_F(GameManagerTest, ShutdownAfterAWinPaysNothingAndSendsNothing) {
    // The game closed on the win panel: the level was never left, so it is played (and paid)
    // again next run. Paying here would pay it twice.
    struct Case {
        const char* what;
        std::string scene;
        bool continuePressed;
    };
    // The second row has already advanced the stored level, and closing the game must still pay
    // nothing.
    const Case cases[] = {
        {"normal level, win panel", test::SceneName(7), false},
        {"normal level, continue pressed", test::SceneName(7), true},
        {"boss level", "NewBossLevel4", false},
        {"daily quest", "DailyQuest_Monday", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass destroys its world, so the fixture is taken down and set up by hand to get a
        // new one. The store and the event list are emptied in between.
        TearDown();
        store.Clear();
        progression.clear();
        SetUp();
        GameManager& gm = Enter(c.scene, 7);
        Win(gm);
        if (c.continuePressed) k::AddInt(store, k::Level, 1);
        // Destroys the world without loading another scene, which is how closing the game differs
        // from Leave. `gm` must not be used after this.
        world.reset();
        EXPECT_EQ(store.GetInt(k::Coin), 0);
        EXPECT_EQ(CompleteEvents(), 0);
    }
}

TEST_F(GameManagerTest, LostLevelPaysNothingOnLeaving) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    // Set directly, so the manager is left in a lost state without playing the loss through.
    gm.gameState = GameState::Lose;
    Leave();
    EXPECT_EQ(store.GetInt(k::Coin), 0);
    EXPECT_EQ(CompleteEvents(), 0);
}

TEST_F(GameManagerTest, DisabledTwiceInOneSceneStillPaysOnce) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    Win(gm);
    // Switching the object off and on gives the manager an extra disable before the real one on
    // leaving. Paying at both would give 228 coins and two completion events.
    gm.gameObject().SetActive(false);
    gm.gameObject().SetActive(true);
    Leave();
    EXPECT_EQ(store.GetInt(k::Coin), 114);
    EXPECT_EQ(CompleteEvents(), 1);
}

TEST_F(GameManagerTest, ResultsThatAreNotFinishedOrNotOursPayNothing) {
    struct Case {
        RewardController pending;
        RewardedAdResult result;
        GameState state;
        bool coinControl;
    };
    // The first three Claim rows fail on the ad result or on the game state, the fourth on
    // coinControl being set already. The last three finish properly but hold a reward that Claim
    // does not pay out.
    const Case cases[] = {
        {RewardController::Claim, RewardedAdResult::Skipped, GameState::Win, false},
        {RewardController::Claim, RewardedAdResult::Failed, GameState::Win, false},
        {RewardController::Claim, RewardedAdResult::Finished, GameState::Play, false},
        {RewardController::Claim, RewardedAdResult::Finished, GameState::Win, true},
        {RewardController::UnlockRandom, RewardedAdResult::Skipped, GameState::Play, false},
        {RewardController::Respawn, RewardedAdResult::Finished, GameState::Lose, false},
        {RewardController::ChestRoom, RewardedAdResult::Finished, GameState::Win, false},
        {RewardController::UnlockWeapon, RewardedAdResult::Finished, GameState::Win, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.pending) << "/" << static_cast<int>(c.result));
        Leave();  // the previous case's scene pays before the store is cleared
        store.Clear();
        GameManager& gm = Enter(test::SceneName(7), 7);
        gm.gameState = c.state;
        gm.coinControl = c.coinControl;
        // Called first with the value a new manager starts with, when no reward was asked for, and
        // then with the pending reward of the case. Neither call may pay.
        gm.Claim(c.result);
        gm.rewardController = c.pending;
        gm.Claim(c.result);
        EXPECT_EQ(store.GetInt(k::Coin), 0);
        EXPECT_FALSE(gm.getCoinControl);
        // A call that pays nothing must also leave the pending reward in place.
        EXPECT_EQ(gm.rewardController, c.pending);
    }
}

TEST_F(GameManagerTest, ShopRewardsPayWhateverTheStateAndSkipAMissingShop) {
    struct Case {
        RewardController pending;
        GameState state;
        bool withShop;
        std::int32_t coins;
        int randomUnlocks;
        int weaponBuys;
    };
    // The random unlock adds 3000 coins with or without a shop, and the shop call is skipped when
    // there is none. The weapon reward adds no coins, so without a shop it has no effect.
    const Case cases[] = {
        {RewardController::UnlockRandom, GameState::Play, false, 3000, 0, 0},
        {RewardController::UnlockRandom, GameState::Lose, true, 3000, 1, 0},
        {RewardController::UnlockRandom, GameState::Win, true, 3000, 1, 0},
        {RewardController::UnlockWeaponShop, GameState::Play, true, 0, 0, 1},
        {RewardController::UnlockWeaponShop, GameState::Play, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Leave();  // the previous case's scene pays before the store is cleared
        store.Clear();
        GameManager& gm = Enter(test::SceneName(7), 7);
        // Level scenes build the real shop; this case counts on a fake one or none.
        if (auto* built = world->FindObjectOfType<ShopManager>(true)) {
            // Removed immediately, because no frame runs before the reward looks for a shop, and a
            // deferred destroy would leave the real one to be found. The manager's pointer is
            // cleared too, as it would dangle.
            world->DestroyImmediate(built->gameObject());
            gm.shop = nullptr;
        }
        FakeShop* shop = nullptr;
        // The shop appears after the manager's start: the reward looks it up again.
        if (c.withShop) shop = &world->CreateObject("Shop").AddComponent<FakeShop>();
        gm.gameState = c.state;
        Rewarded(gm, c.pending, RewardedAdResult::Finished);
        EXPECT_EQ(store.GetInt(k::Coin), c.coins);
        EXPECT_EQ(shop ? shop->randomUnlocks : 0, c.randomUnlocks);
        EXPECT_EQ(shop ? shop->weaponBuys : 0, c.weaponBuys);
        // A shop reward stays pending after it is paid, whereas a paid coin claim resets to None.
        EXPECT_EQ(gm.rewardController, c.pending);
    }
}

TEST_F(GameManagerTest, NoRewardedVideoLogsAndKeepsThePendingReward) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    LogCapture log;
    gm.rewardController = RewardController::Claim;
    // The Rewarded helper is not used here because it marks a video as ready. Without one the
    // request must stop before sending even its "requested" event.
    ads.rewardedReady = false;
    gm.RequestRewarded();
    EXPECT_TRUE(log.Contains("Gosterilecek odul reklamı yok"));
    EXPECT_EQ(gm.rewardController, RewardController::Claim);
    EXPECT_TRUE(attribution.empty());
}

TEST_F(GameManagerTest, WinningSendsTheMilestoneOfTheStoredLevelOnly) {
    struct Case {
        std::string scene;
        std::int32_t level;
        std::vector<std::string> events;
    };
    // The milestone follows the stored level and not the scene name: boss scene 7 with level 201
    // sends 201. Levels 4 and 12 have none, and a daily quest sends none even with level 3 stored.
    const std::vector<Case> cases = {
        {test::SceneName(3), 3, {"evtLevelMilestone3"}},    {test::SceneName(4), 4, {}},
        {test::SceneName(11), 11, {"evtLevelMilestone11"}}, {test::SceneName(12), 12, {}},
        {"NewBossLevel7", 201, {"evtLevelMilestone201"}},   {"DailyQuest_Sunday", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameManager& gm = Enter(c.scene, c.level);
        gm.UpgradeStage();
        // A scene may be won by the first stage already, so silence is required only while the win
        // is still to come.
        if (gm.gameState != GameState::Win) {
            EXPECT_TRUE(attribution.empty());
        }
        Win(gm);
        EXPECT_EQ(attribution, c.events);
    }
}

TEST_F(GameManagerTest, DailyQuestSendsItsStartAndKeepsTheSavedLevel) {
    store.SetInt(k::SaveLevel, 9);
    // Loaded directly, since Enter would clear the start event looked for below. The saved level
    // must stay 9, where a normal level would store its own number.
    Load("DailyQuest_Wednesday");
    EXPECT_EQ(store.GetInt(k::SaveLevel), 9);
    EXPECT_NE(std::find(attribution.begin(), attribution.end(), "evtDailyQuestStart"),
              attribution.end());
}

TEST_F(GameManagerTest, FirstKillInTheLastFixedLevelEndsTheFirstPlayThrough) {
    GameManager& gm = Enter(test::SceneName(120), 120);
    gm.UpgradeStage();
    EXPECT_EQ(store.GetInt(k::FirstPlay), 1);
    // Marks level 120 as lost so that leaving it is not treated as a win.
    gm.gameState = GameState::Lose;
    Enter(test::SceneName(119), 119).UpgradeStage();
    // The flag is already 1 when level 119 starts, so this checks that a kill there does not
    // change it back.
    EXPECT_EQ(store.GetInt(k::FirstPlay), 1);
}

TEST_F(GameManagerTest, PlayBeginsOnceSlidingTheSideButtonsAndShowingThePlayPanels) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    // Asserted because the buttons are indexed below.
    ASSERT_EQ(gm.leftButtons.size(), 4u);
    ASSERT_NE(gm.keys, nullptr);
    EXPECT_FALSE(gm.keys->activeSelf());
    // Read before the slide starts, as the final position is checked as an offset from it.
    const float homeX = gm.leftButtons[0]->transform().position().x;

    gm.CloseLeftBtn();
    gm.CloseLeftBtn();  // acts once
    // Long enough for the slides to finish. The open flag changes only at the end of a slide, so a
    // shorter wait would still read false.
    StepGameSeconds(1.0);
    for (GameObject* b : gm.leftButtons) {
        auto* slide = b->GetComponent<ShopBtnAnimation>();
        EXPECT_TRUE(slide->openClose());
        EXPECT_FALSE(slide->interactable);
    }
    const auto* slide = gm.leftButtons[0]->GetComponent<ShopBtnAnimation>();
    EXPECT_FLOAT_EQ(gm.leftButtons[0]->transform().position().x, homeX + slide->value);
    EXPECT_TRUE(gm.shieldBar->activeSelf());
    EXPECT_FALSE(gm.settingBtn->activeSelf());
    EXPECT_TRUE(gm.keys->activeSelf());
    EXPECT_FALSE(gm.closeOneButton);
}

TEST_F(GameManagerTest, SideButtonSlidesBackHomeOnASecondCall) {
    GameManager& gm = Enter(test::SceneName(7), 7);
    auto* slide = gm.leftButtons[1]->GetComponent<ShopBtnAnimation>();
    const Vec3 home = gm.leftButtons[1]->transform().localPosition();
    slide->OpenClose();
    // Stops in the middle of the slide, where `sliding` is true and the flag still has its old
    // value.
    StepGameSeconds(0.25);
    EXPECT_TRUE(slide->sliding());
    EXPECT_FALSE(slide->openClose());  // flips only when the slide completes
    // Lets the first slide finish before the second call, so that the button returns from its open
    // position.
    StepGameSeconds(1.0);
    slide->OpenClose();
    StepGameSeconds(1.0);
    EXPECT_FALSE(slide->openClose());
    EXPECT_TRUE(slide->interactable);
    EXPECT_FLOAT_EQ(gm.leftButtons[1]->transform().localPosition().x, home.x);
}

}  // namespace
}  // namespace hf::game
