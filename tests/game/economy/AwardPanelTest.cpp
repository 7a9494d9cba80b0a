// The boss level's weapon award: the offer of the lowest unowned weapon, the plain win buttons
// when every weapon is owned, the coin counter in both cases, and the weapon grant.

#include <gtest/gtest.h>

#include <set>

#include "game/opponents/BossControllerForSmallScenes.h"
#include "tests/game/economy/PanelTestScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

namespace k = keys;

// Each test drives the award through BossDies, which leaves a won boss level with a chosen set of
// owned weapons. The test then taps or ends a video and reads the outcome from the store, the
// scene and the recorded attribution events. Showing counts an object as shown when the world's
// Find can resolve its name.
class AwardPanelTest : public test::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        links().attributionSent.Subscribe(
            this, [this](std::string_view e) { attribution.emplace_back(e); });
    }
    /// Enters a boss level with stored "level" 7 and these weapons owned, and kills the boss.
    GameManager& BossDies(const std::set<int>& owned) {
        // Tests call this in a loop over one store, so every ownership flag is removed first.
        // Otherwise the case owning 0, 2 and 3 would still own 1 from the case before, and its gap
        // would be gone.
        for (int i = 0; i < 6; ++i) store.DeleteKey(k::WeaponShopBuyId(i));
        for (int i : owned) store.SetInt(k::WeaponShopBuyId(i), 1);
        // Weapon 5 is never the one on offer in these tests, so a changed selection can only come
        // from a grant.
        store.SetInt(k::SelectWeapon, 5);
        GameManager& gm = Enter("NewBossLevel1", 7);
        BossControllerForSmallScenes::OnDie(*world).Raise();
        Win();
        // Events sent on the way to the win are dropped, so later checks see just what the award
        // itself sends.
        attribution.clear();
        return gm;
    }
    bool Showing(std::string_view name) const { return world->Find(name) != nullptr; }

    std::vector<std::string> attribution;
};

TEST_F(AwardPanelTest, OffersTheLowestUnownedWeaponOrThePlainWinButtons) {
    struct Case {
        const char* what;
        std::set<int> owned;
        int offered;  // -1: every weapon owned
    };
    const Case cases[] = {
        {"weapons 0 to 2 owned", {0, 1, 2}, 3},
        {"a gap is offered first", {0, 2, 3}, 1},
        {"none owned", {}, 0},
        {"all owned", {0, 1, 2, 3, 4, 5}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before the level is entered, so a pulse raised on the way to the win would count
        // too.
        haptics.pulses = 0;
        GameManager& gm = BossDies(c.owned);
        AwardPanel& panel = *award();
        EXPECT_TRUE(gm.coinControl) << "no triple claim pays once the boss died";
        for (int i = 0; i < 6; ++i) {
            // With -1 as the offer no index matches, so the same loop also checks that no weapon
            // shows when all are owned.
            EXPECT_EQ(Showing("Weapon" + std::to_string(i)), i == c.offered) << i;
        }
        const bool allOwned = c.offered < 0;
        EXPECT_EQ(panel.allWeaponUnlock, allOwned);
        EXPECT_EQ(panel.objUnlock, allOwned);
        EXPECT_EQ(Showing("Offer"), !allOwned);
        EXPECT_EQ(Showing("NoThanks2"), !allOwned);
        EXPECT_EQ(Showing("win bottom"), true) << "the offer's or the plain one";
        EXPECT_FALSE(Showing("claimx3")) << "a boss level offers no triple claim";
        if (!allOwned) {
            EXPECT_EQ(panel.selectWeaponId, c.offered);
        }

        // The counter: three pulses while a weapon is on offer, with the coins the win pays
        // shown at once; the coin flight otherwise.
        const std::vector<std::string> shown = CountShown();
        if (allOwned) {
            EXPECT_EQ(shown, test::CountTexts(5, 20, 114));
            EXPECT_EQ(haptics.pulses, 20);
        } else {
            EXPECT_EQ(shown, std::vector<std::string>{"114"});
            EXPECT_EQ(haptics.pulses, 3);
        }
    }
}

TEST_F(AwardPanelTest, WeaponIsGrantedOnlyForAFinishedVideoOfTheAwardInAWonLevel) {
    struct Case {
        RewardedAdResult result;
        GameState state;
        RewardController pending;
        bool granted;
    };
    // The first row meets all three conditions and is the only grant. Each other row breaks
    // exactly one of them: the result, the game state or the pending reward.
    const Case cases[] = {
        {RewardedAdResult::Finished, GameState::Win, RewardController::UnlockWeapon, true},
        {RewardedAdResult::Skipped, GameState::Win, RewardController::UnlockWeapon, false},
        {RewardedAdResult::Failed, GameState::Win, RewardController::UnlockWeapon, false},
        {RewardedAdResult::Finished, GameState::Lose, RewardController::UnlockWeapon, false},
        {RewardedAdResult::Finished, GameState::Win, RewardController::Claim, false},
        {RewardedAdResult::Finished, GameState::Win, RewardController::Respawn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "result " << static_cast<int>(c.result) << " state "
                     << static_cast<int>(c.state) << " pending " << static_cast<int>(c.pending));
        // With 0 to 2 owned the offer is weapon 3, the one whose flag and selection are checked
        // below.
        GameManager& gm = BossDies({0, 1, 2});
        ads.ResetCounters();
        ads.rewardedReady = true;
        Tap("win bottom");  // the offer: ask for the video, advance "level"
        ASSERT_EQ(ads.rewardedAsks, 1);
        ASSERT_EQ(gm.rewardController, RewardController::UnlockWeapon);
        // The level moves from 7 to 8 on the tap itself, before any video result, so refused rows
        // keep the advance too.
        EXPECT_EQ(store.GetInt(k::Level), 8);
        const std::string boss = active().name;
        // State and pending reward are replaced only after the tap, because the tap itself sets
        // UnlockWeapon as the pending reward.
        gm.gameState = c.state;
        gm.rewardController = c.pending;
        attribution.clear();
        VideoEnds(c.result);
        EXPECT_EQ(store.GetInt(k::WeaponShopBuyId(3)), c.granted ? 1 : 0);
        EXPECT_EQ(store.GetInt(k::SelectWeapon), c.granted ? 3 : 5);
        if (c.granted) {
            EXPECT_EQ(attribution,
                      (std::vector<std::string>{"evtRewardedWatched", "evtUnlockWeaponReward"}));
            // The first boss of the list follows the first four normal levels.
            EXPECT_EQ(active().name, test::SceneName(5));
        } else {
            EXPECT_TRUE(attribution.empty());
            EXPECT_EQ(active().name, boss);
        }
    }
}

TEST_F(AwardPanelTest, AllOwnedWinButtonAdvancesOnceWithoutAVideoAndGrantsNothing) {
    test::ExpectLogLine(LogLevel::Warning, "weapon-award video with no weapon on offer");
    GameManager& gm = BossDies({0, 1, 2, 3, 4, 5});
    // A stray weapon-award result must not reselect weapon 0.
    gm.rewardController = RewardController::UnlockWeapon;
    VideoEnds(RewardedAdResult::Finished);
    EXPECT_EQ(store.GetInt(k::SelectWeapon), 5);
    ads.ResetCounters();
    ads.rewardedReady = true;
    // Both taps go in together; a second advance would leave the level at 9 instead of 8.
    Tap({"win bottom", "win bottom"});
    EXPECT_EQ(ads.rewardedAsks, 0);
    EXPECT_EQ(store.GetInt(k::Level), 8);
    EXPECT_EQ(active().name, test::SceneName(5));
}

TEST_F(AwardPanelTest, PanelShownOnlyAfterTheBossDiedStillAwards) {
    Enter("NewBossLevel1", 7);
    GameObject* awardObject = world->Find("Award");
    ASSERT_NE(awardObject, nullptr);
    awardObject->SetActive(false);  // hidden during the fight: it misses the death event
    GameObject& bossObject = world->CreateObject("Boss");
    bossObject.AddComponent<BossControllerForSmallScenes>().isDie = true;
    // The boss is dead and inactive before the panel wakes, and the event has already passed. No
    // frame is stepped afterwards, so the offer must be ready as soon as the panel is activated.
    bossObject.SetActive(false);
    BossControllerForSmallScenes::OnDie(*world).Raise();
    awardObject->SetActive(true);
    // No ownership flag is written in this test, so the lowest unowned weapon is 0.
    EXPECT_TRUE(Showing("Weapon0"));
    EXPECT_TRUE(GameManager::instance->coinControl);
}

}  // namespace
}  // namespace hf::game
