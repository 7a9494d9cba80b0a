// The weekday challenges: creation and day change, each day's counting and completion, the side
// panel's bar and the completion banner.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/Keys.h"
#include "game/goals/DailyChallangeItemController.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/goals/DailyChallangeNotificationController.h"
#include "game/player/PlayerController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/goals/DailyTestSupport.h"

namespace hf::game {
namespace {

namespace k = keys;

// 2026-12-20 is a Sunday; day d of that week is 2026-12-(20 + d).
std::string DateOf(int weekday) { return "2026-12-" + std::to_string(20 + weekday) + "T10:00:00"; }

// Puts one tracker into the test world on a chosen weekday and records the title of each
// notification it raises. The tests call the counting methods, step the world so that the
// per-frame check runs, then read the result from the stored counters and from `shown`.
class DailyChallangeTest : public test::DailyWorldFixture {
protected:
    // The event is static and its handler captures `this`, so the handler must be gone before the
    // fixture is. Table tests also call this by hand before their first Start, when nothing is
    // subscribed yet.
    void TearDown() override {
        DailyChallangeManager::achivementNotificationShowEvent.Unsubscribe(this);
        test::DailyWorldFixture::TearDown();
    }
    /// A tracker created on `weekday`, with a bare player controller to read from.
    DailyChallangeManager& Start(int weekday) {
        // The clock has to be set before the component is added, because creation already compares
        // the stored weekday with today's and writes the new one. Tests read those keys straight
        // after Start, without a step.
        SetTime(DateOf(weekday));
        GameObject& o = world->CreateObject("DailyChallangeManager");
        auto& m = o.AddComponent<DailyChallangeManager>();
        player = &world->CreateObject("Player").AddComponent<PlayerController>();
        m.playerController = player;
        // `this` is the subscription key that TearDown uses to remove the handler.
        DailyChallangeManager::achivementNotificationShowEvent.Subscribe(
            this, [this](const Achievement& a) { shown.push_back(a.title); });
        return m;
    }
    std::int32_t Get(std::string_view key) const { return store.GetInt(key); }

    PlayerController* player = nullptr;
    // Belongs to the fixture and not to the world, so it outlives a TearDown and SetUp inside a
    // test. Table tests that check it must clear it for each row.
    std::vector<std::string> shown;
};

TEST_F(DailyChallangeTest, CreationMakesTheCountersWithThursdayFromOne) {
    Start(1);
    for (std::string_view key : {k::DC_DailyControl, k::DC_LevelsPlayedWithoutDying,
                                 k::DC_KilledBossesCount, k::DC_KilledEnemyCount, k::DC_FeverMode,
                                 k::DC_BuyShop, k::DC_LevelsPlayedWithNoArmorDamage}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(Get(key), 0) << key;
    }
    // Thursday's counter starts at 1, so 249 shots bring it to 250.
    EXPECT_EQ(Get(k::DC_BulletCount), 1);
    EXPECT_EQ(Get(k::ChallangeDay), 1);
    EXPECT_EQ(DailyChallangeManager::instance->toDay, ChallangeDay::Monday);
    // Weekdays count from Sunday as 0 while the identifiers count from Day1, so Monday, weekday 1,
    // pairs with Day2.
    EXPECT_EQ(DailyChallangeManager::instance->achievementToShow, AchievementID::Day2);
}

// Only the weekday number is stored, not a date. Stored 1 and today 2 differ, so the completion
// flag goes from 1 to 0; stored 3 and today 3 look the same even a week apart, so the flag stays
// 1. The boss counter keeps its 2 in both rows.
TEST_F(DailyChallangeTest, OnlyADifferentWeekdayReopensTheChallengeAndCountersAreKept) {
    struct Case {
        const char* name;
        int storedDay;
        int today;
        std::int32_t controlAfter;
    };
    const Case cases[] = {
        {"next day reopens", 1, 2, 0},
        {"same weekday a week later keeps the completion", 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        store.Clear();
        SetUp();
        // The saved state must be in the store before Start, since creating the tracker is what
        // acts on it.
        store.SetInt(k::ChallangeDay, c.storedDay);
        store.SetInt(k::DC_DailyControl, 1);
        store.SetInt(k::DC_KilledBossesCount, 2);
        Start(c.today);
        EXPECT_EQ(Get(k::DC_DailyControl), c.controlAfter);
        EXPECT_EQ(Get(k::ChallangeDay), c.today);
        EXPECT_EQ(Get(k::DC_KilledBossesCount), 2);
    }
}

// Each weekday: its counting step, how many steps complete it from a fresh store.
struct DayCase {
    int weekday;
    const char* name;
    std::string_view key;
    // Number of calls that take a fresh counter to completion, not the target itself: Thursday
    // needs 249 because its counter begins at 1, Friday a single purchase.
    int steps;
    // Takes both the tracker and the world because some days count through a member function and
    // others through a static one that is given the world.
    std::function<void(DailyChallangeManager&, World&)> count;
};

TEST_F(DailyChallangeTest, EachWeekdayCompletesOnItsTargetOnceAndThenStopsCounting) {
    const DayCase cases[] = {
        {0, "Sunday clean levels", k::DC_LevelsPlayedWithoutDying, 3,
         [](DailyChallangeManager& m, World&) { m.PassThreeLevelWithoutDying(); }},
        {1, "Monday bosses", k::DC_KilledBossesCount, 3,
         [](DailyChallangeManager& m, World&) { m.IncreaseKilledBossCount(); }},
        {2, "Tuesday enemies", k::DC_KilledEnemyCount, 3,
         [](DailyChallangeManager& m, World&) { m.KillThreeEnemies(); }},
        {3, "Wednesday fever", k::DC_FeverMode, 3,
         [](DailyChallangeManager&, World& w) { DailyChallangeManager::CountFever(w); }},
        {4, "Thursday shots from 1 to 250", k::DC_BulletCount, 249,
         [](DailyChallangeManager&, World& w) { DailyChallangeManager::CountShot(w); }},
        {5, "Friday first purchase", k::DC_BuyShop, 1,
         [](DailyChallangeManager&, World& w) { DailyChallangeManager::CountPurchase(w); }},
        {6, "Saturday no armour damage", k::DC_LevelsPlayedWithNoArmorDamage, 3,
         [](DailyChallangeManager& m, World&) { m.IncreaseLevelCountWithNoArmorDamage(); }},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        store.Clear();
        shown.clear();
        SetUp();
        DailyChallangeManager& m = Start(c.weekday);
        const std::int32_t start = Get(c.key);
        // Stops one call short of the target. For Friday, with one step, the loop does not run at
        // all.
        for (int i = 0; i < c.steps - 1; ++i) c.count(m, *world);
        world->Step(1.0f / 60.0f);
        // On Sunday this is 0 + 3 - 1 = 2, on Thursday 1 + 249 - 1 = 249. The frame just stepped
        // must not have completed the day.
        EXPECT_EQ(Get(c.key), start + c.steps - 1);
        EXPECT_EQ(Get(k::DC_DailyControl), 0);
        EXPECT_TRUE(shown.empty());

        c.count(m, *world);
        world->Step(1.0f / 60.0f);
        // Completion sets the counter to 0 on each day, Thursday included, although a fresh
        // Thursday counter starts at 1.
        EXPECT_EQ(Get(c.key), 0);
        EXPECT_EQ(Get(k::DC_DailyControl), 1);
        // Must be an assertion that ends the test, because the next lines index `shown[0]`.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], m.GetAchievement().title);
        // Without this, two empty titles would also pass the comparison above.
        EXPECT_FALSE(shown[0].empty());

        // A completed day counts nothing more and raises nothing more.
        c.count(m, *world);
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(Get(c.key), 0);
        EXPECT_EQ(shown.size(), 1u);
    }
}

// On Tuesday the counting calls of the other six days must leave their counters as created: 1 for
// the shots, 0 for the rest. The static ones also report through their return value that nothing
// was counted.
TEST_F(DailyChallangeTest, CountingOnAnotherDayChangesNothing) {
    DailyChallangeManager& m = Start(2);  // Tuesday
    m.IncreaseKilledBossCount();
    m.PassThreeLevelWithoutDying();
    m.IncreaseLevelCountWithNoArmorDamage();
    EXPECT_FALSE(DailyChallangeManager::CountFever(*world));
    EXPECT_FALSE(DailyChallangeManager::CountShot(*world));
    EXPECT_FALSE(DailyChallangeManager::CountPurchase(*world));
    EXPECT_EQ(Get(k::DC_KilledBossesCount), 0);
    EXPECT_EQ(Get(k::DC_LevelsPlayedWithoutDying), 0);
    EXPECT_EQ(Get(k::DC_LevelsPlayedWithNoArmorDamage), 0);
    EXPECT_EQ(Get(k::DC_FeverMode), 0);
    EXPECT_EQ(Get(k::DC_BulletCount), 1);
    EXPECT_EQ(Get(k::DC_BuyShop), 0);
}

TEST_F(DailyChallangeTest, SundayTwoCleanLevelsThenADeathResetsAndTheBarShowsThirds) {
    DailyChallangeManager& m = Start(0);
    GameObject& itemObject = world->CreateObject("Item");
    auto& item = itemObject.AddComponent<DailyChallangeItemController>();
    auto& title = world->CreateObject("Title").AddComponent<Text>();
    auto& bar = world->CreateObject("Bar").AddComponent<Image>();
    // Starting from an empty bar means that the third expected below can only come from the item's
    // own update.
    bar.SetFillAmount(0.0f);
    item.titleLabel = &title;
    item.progressBar = &bar;

    m.PassThreeLevelWithoutDying();
    world->Step(1.0f / 60.0f);
    // One clean level of the three needed fills a third.
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f / 3.0f);
    EXPECT_EQ(title.text, m.GetAchievement().title);
    m.PassThreeLevelWithoutDying();
    EXPECT_EQ(Get(k::DC_LevelsPlayedWithoutDying), 2);
    player->isPlayerDiedInThisLevel = true;  // revived or not, a death spoils the level
    // This would have been the third clean level. The death flag makes the same call send the
    // counter from 2 back to 0, with no completion announced.
    m.PassThreeLevelWithoutDying();
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(Get(k::DC_LevelsPlayedWithoutDying), 0);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    EXPECT_TRUE(shown.empty());
}

// The stored weekday equals today's, so Start keeps the completion flag. The boss counter itself
// is 0, which would give an empty bar; the full bar therefore follows from the flag and not from
// the count.
TEST_F(DailyChallangeTest, CompletedDayShowsMissionCompleteWithAFullBar) {
    store.SetInt(k::ChallangeDay, 1);
    store.SetInt(k::DC_DailyControl, 1);
    Start(1);
    auto& item = world->CreateObject("Item").AddComponent<DailyChallangeItemController>();
    auto& title = world->CreateObject("Title").AddComponent<Text>();
    auto& bar = world->CreateObject("Bar").AddComponent<Image>();
    bar.SetFillAmount(0.0f);
    item.titleLabel = &title;
    item.progressBar = &bar;
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(title.text, "Mission Complete");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
}

TEST_F(DailyChallangeTest, AStoredCounterPastItsTargetCompletesInsteadOfSticking) {
    // Wednesday needs 3, so 7 can't be reached by counting up from a fresh store. The day has to
    // complete within the first frame and the counter return to 0; a check for exactly 3 would
    // leave it stuck.
    store.SetInt(k::DC_FeverMode, 7);
    LogCapture log;
    Start(3);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(Get(k::DC_DailyControl), 1);
    EXPECT_EQ(Get(k::DC_FeverMode), 0);
    EXPECT_TRUE(log.Contains("past its target"));
}

TEST_F(DailyChallangeTest, TheFrameCheckSeesACounterWrittenStraightToTheStoreAfterQuietFrames) {
    Start(2);                                               // Tuesday: enemy kills
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);  // nothing written: nothing to see
    EXPECT_EQ(Get(k::DC_DailyControl), 0);
    // Writes the exact target without a counting call, so only the check made in each frame can
    // notice it.
    store.SetInt(k::DC_KilledEnemyCount, DailyChallangeManager::EnemyToKill);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(Get(k::DC_DailyControl), 1);
    EXPECT_EQ(Get(k::DC_KilledEnemyCount), 0);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DailyChallangeTest, TwoKillsInOneFrameStillComplete) {
    // Tuesday's rule sends a counter already at the target back to 0; the check after each
    // count keeps a third and fourth kill in one frame from skipping the completion.
    DailyChallangeManager& m = Start(2);
    // The world isn't stepped here, so completion has to happen inside the calls: the third kill
    // reaches the target, and the fourth finds the day completed and counts nothing.
    for (int i = 0; i < 4; ++i) m.KillThreeEnemies();
    EXPECT_EQ(Get(k::DC_DailyControl), 1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DailyChallangeTest, BannerShowsTheTitleAndListensOnlyWhileEnabled) {
    DailyChallangeManager& m = Start(1);
    GameObject& o = world->CreateObject("Banner");
    auto& animator = o.AddComponent<Animator>();
    auto& banner = o.AddComponent<DailyChallangeNotificationController>();
    auto& label = world->CreateObject("Label").AddComponent<Text>();
    banner.achievementTitleLabel = &label;
    // The banner finds the Animator on its own object; the test does not assign it. The step gives
    // it a frame to do so.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(banner.m_animator, &animator);

    // An inactive banner must not receive the event, so the label stays empty. Activating the
    // object again has to restore the subscription for the second call to reach it.
    o.SetActive(false);
    m.ShowNotification();
    EXPECT_TRUE(label.text.empty());
    o.SetActive(true);
    m.ShowNotification();
    EXPECT_EQ(label.text, m.GetAchievement().title);
    EXPECT_TRUE(animator.IsTriggerSet("Appear"));
}

}  // namespace
}  // namespace hf::game
