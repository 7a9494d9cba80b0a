// The seven-day reward cycle and the countdown to midnight.

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/Keys.h"
#include "game/goals/DailyRewardManage.h"
#include "game/goals/DailyTimer.h"
#include "platform/engine/GameObject.h"
#include "tests/game/goals/DailyTestSupport.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

namespace k = keys;

// Checks the daily reward panel and the midnight countdown against a clock set by hand, which
// starts at noon on 12/21/2026. StartPanel builds a panel with its seven days and runs one frame,
// and the tests then compare the keys in the store with what the panel shows. NewStart swaps the
// world while store and clock carry over, so a claim made earlier still counts for the next panel.
// The timer tests step a world after each clock change and read the text.
class DailyRewardTest : public test::DailyWorldFixture {
protected:
    /// A reward panel with its seven claim marks and displays, started now.
    DailyRewardManage& StartPanel(bool testMode = false) {
        GameObject& panel = world->CreateObject("DailyRewardPanel");
        auto& reward = panel.AddComponent<DailyRewardManage>();
        reward.test = testMode;
        for (int i = 0; i < 7; ++i) {
            GameObject& img = world->CreateObject("Claimed", &panel.transform());
            GameObject& day = world->CreateObject("Claim", &panel.transform());
            img.SetActive(false);
            day.SetActive(false);
            reward.claimImg.push_back(&img);
            reward.claimDay.push_back(&day);
        }
        // The panel reads its lists and the test flag when it starts in this frame, so both have
        // to be filled in before it.
        world->Step(1.0f / 60.0f);
        return reward;
    }
    /// Which claim displays are showing, as a bit per day.
    static std::vector<bool> Showing(const std::vector<GameObject*>& list) {
        std::vector<bool> out;
        for (GameObject* o : list) out.push_back(o->activeSelf());
        return out;
    }
    // Stands for closing and reopening the game. A panel reference taken before this call belongs
    // to the old world and must not be used after it.
    void NewStart() {
        TearDown();
        SetUp();
    }
};

TEST_F(DailyRewardTest, FirstStartOpensDayOneAndAClaimPaysAndCloses) {
    test::ExpectLogLine(LogLevel::Warning, "today's reward already claimed; ignored");
    DailyRewardManage& r = StartPanel();
    EXPECT_EQ(store.GetInt(k::Day), 1);
    EXPECT_EQ(store.GetInt(k::Open), 1);
    EXPECT_EQ(store.GetString(k::DailyReward), "12/21/2026");
    EXPECT_TRUE(store.HasKey(k::DailyRewardCount));
    EXPECT_TRUE(r.gameObject().activeSelf());
    EXPECT_EQ(Showing(r.claimDay),
              (std::vector<bool>{true, false, false, false, false, false, false}));

    r.ClickReward(100);
    r.ClickReward(100);  // a second press after the claim pays nothing
    EXPECT_EQ(store.GetInt(k::Coin), 100);
    // The claim itself moves Day on to 2, while ClaimedDay keeps the day that was paid.
    EXPECT_EQ(store.GetInt(k::Day), 2);
    EXPECT_EQ(store.GetInt(k::Open), 0);
    EXPECT_EQ(store.GetInt(k::ClaimedDay), 1);
    EXPECT_FALSE(r.gameObject().activeSelf());
}

TEST_F(DailyRewardTest, SecondStartTheSameDateShowsOnlyWithoutAClaim) {
    struct Case {
        const char* name;
        bool claimFirst;
        bool showsAgain;
    };
    for (const Case c : {Case{"claimed", true, false}, Case{"not claimed", false, true}}) {
        SCOPED_TRACE(c.name);
        // The store outlives NewStart, so without this the claim of the first case would still be
        // there in the second.
        store.Clear();
        NewStart();
        DailyRewardManage& first = StartPanel();
        if (c.claimFirst) first.ClickReward(100);
        NewStart();
        SetTime("2026-12-21T18:30:00");
        DailyRewardManage& second = StartPanel();
        EXPECT_EQ(second.gameObject().activeSelf(), c.showsAgain);
    }
}

// The stored date is one day behind the clock, so the panel opens although Open is 0. With Day 7
// and ClaimedDay 6, six marks show and the seventh day is on offer.
TEST_F(DailyRewardTest, ANewDateOpensTheNextDayAndDaySevenWrapsToOne) {
    store.SetString(k::DailyReward, "12/20/2026");
    store.SetInt(k::Open, 0);
    store.SetInt(k::Day, 7);
    store.SetInt(k::ClaimedDay, 6);
    DailyRewardManage& r = StartPanel();
    ASSERT_TRUE(r.gameObject().activeSelf());
    EXPECT_EQ(Showing(r.claimImg), (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_TRUE(r.claimDay[6]->activeSelf());
    r.ClickReward(500);
    EXPECT_EQ(store.GetInt(k::Day), 1);
    // The claim of day seven leaves ClaimedDay at 6 instead of raising it to 7.
    EXPECT_EQ(store.GetInt(k::ClaimedDay), 6);
}

TEST_F(DailyRewardTest, AStoredDayOutsideTheCycleStartsAtDayOne) {
    store.SetString(k::DailyReward, "12/20/2026");
    store.SetInt(k::Day, 42);
    LogCapture log;
    DailyRewardManage& r = StartPanel();
    EXPECT_TRUE(r.claimDay[0]->activeSelf());
    EXPECT_TRUE(log.Contains("outside 1..7"));
}

TEST_F(DailyRewardTest, TestModeTakesEachSecondAsADay) {
    DailyRewardManage& first = StartPanel(true);
    first.ClickReward(100);
    NewStart();
    // The clock goes from 12:00:00 to 12:00:01 on the same date, which outside test mode would
    // keep a claimed panel closed.
    clock.Advance(1.0);
    DailyRewardManage& second = StartPanel(true);
    EXPECT_TRUE(second.gameObject().activeSelf());
}

class DailyTimerTest : public test::DailyWorldFixture {};

TEST_F(DailyTimerTest, FromTwentyPastOneCountsDownToMidnightAndStartsOver) {
    // Midnight is 10 h 40 min away, or 38400 seconds. The time must be set before the first step,
    // in which the timer takes its span.
    SetTime("2026-12-21T13:20:00");
    auto& timer = world->CreateObject("Timer").AddComponent<DailyTimer>();
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(timer.timer, "10:40:00");
    clock.Advance(1.0);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(timer.timer, "10:39:59");
    clock.Advance(10.0 * 3600.0 + 39.0 * 60.0 + 59.0);  // midnight
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(timer.timer, "00:00:00");
    // The clock is now at 00:00:01 of the next day, so a newly computed span would read 23:59:59.
    clock.Advance(1.0);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(timer.timer, "10:39:59");  // the same span again, not recomputed
}

TEST(DailyTimerFormat, TwoDigitsEachAndNothingBelowZero) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 59.9996 has to carry into the minutes and show neither 00:00:59 nor 00:00:60. 3661 is one
    // hour, one minute and one second, and a negative rest is held at zero.
    for (const Case c : {Case{0.0, "00:00:00"}, Case{59.9996, "00:01:00"}, Case{3661.0, "01:01:01"},
                         Case{86399.0, "23:59:59"}, Case{-5.0, "00:00:00"}}) {
        EXPECT_EQ(DailyTimer::FormatCountdown(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace hf::game
