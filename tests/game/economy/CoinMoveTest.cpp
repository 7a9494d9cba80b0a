// The win panel's coin counter and the coin balance: the count of a win, the count of a triple
// claim, daily quests, haptic pulses, and a claim that lands while the first count still runs.

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/economy/PanelTestScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

namespace k = keys;

class CoinMoveTest : public test::PanelFixture {};

TEST_F(CoinMoveTest, CountsTheWinThenTheTripleClaim) {
    struct Case {
        const char* what;
        std::string scene;
        bool vibration;
        bool claimDuringCount;
        std::vector<std::string> win;
        std::vector<std::string> claim;
        std::int32_t coinsAfterClaim;
        int pulses;
    };
    const Case cases[] = {
        // Level 7: 114 / 20 = 5 a step, 342 / 20 = 17 a step; the final write corrects the rest.
        {"normal level 7", test::SceneName(7), true, false, test::CountTexts(5, 20, 114),
         test::CountTexts(17, 20, 342), 342, 40},
        {"daily quest", "DailyQuest_Monday", true, false, test::CountTexts(10, 20, 200),
         test::CountTexts(30, 20, 600), 600, 40},
        {"vibration off", test::SceneName(7), false, false, test::CountTexts(5, 20, 114),
         test::CountTexts(17, 20, 342), 342, 0},
        // The claim restarts the count instead of running a second one beside it.
        {"claim during the first count",
         test::SceneName(7),
         true,
         true,
         {},
         test::CountTexts(17, 20, 342),
         342,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.scene, 7);
        store.SetInt(k::Coin, 0);  // after the last case's scene paid on leaving
        VibrationControl::VibrationValue = c.vibration ? 1 : 0;
        haptics.pulses = 0;
        Win();
        if (c.claimDuringCount) {
            for (int i = 0; i < 30; ++i) world->Step(kFrame);
            ASSERT_FALSE(CounterText().empty());
        } else {
            EXPECT_EQ(CountShown(), c.win);
            EXPECT_EQ(world->Find("CoinParticle"), nullptr) << "hidden after the count";
            EXPECT_EQ(world->Find("CoinIcon"), nullptr);
        }
        ads.rewardedReady = true;
        Tap("claimx3");
        VideoEnds(RewardedAdResult::Finished);
        EXPECT_EQ(CountShown(), c.claim);
        EXPECT_FALSE(coinMove()->claim);
        EXPECT_EQ(store.GetInt(k::Coin), c.coinsAfterClaim) << "paid by the game manager";
        if (c.pulses >= 0) {
            EXPECT_EQ(haptics.pulses, c.pulses);
        }
        EXPECT_EQ(world->Find("Coin"), nullptr) << "every flying coin is gone";
        world->Step(kFrame);
        EXPECT_EQ(world->Find("Balance")->GetComponent<Text>()->text,
                  std::to_string(c.coinsAfterClaim));
    }
}

TEST_F(CoinMoveTest, BalanceShowsStoredCoinsAndNoNegativeValue) {
    test::ExpectLogLine(LogLevel::Warning, "is negative; showing 0");
    Enter(test::SceneName(3), 3);
    Text* balance = world->Find("Balance")->GetComponent<Text>();
    const std::pair<std::int32_t, const char*> cases[] = {{0, "0"}, {1250, "1250"}, {-40, "0"}};
    for (const auto& [stored, shown] : cases) {
        store.SetInt(k::Coin, stored);
        world->Step(kFrame);
        EXPECT_EQ(balance->text, shown) << stored;
    }
}

TEST_F(CoinMoveTest, HugeStoredLevelDoesNotOverflowTheCount) {
    Enter(test::SceneName(7), std::numeric_limits<std::int32_t>::max());
    Win();
    const auto shown = CountShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::to_string(std::numeric_limits<std::int32_t>::max()));
}

}  // namespace
}  // namespace hf::game
