// The daily-quest panel of a level scene (built by the scene builder) and the achievement module.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/goals/AchievementDatabase.h"
#include "game/goals/AchievementItemController.h"
#include "game/goals/AchievementManager.h"
#include "game/goals/AchievementNotificationController.h"
#include "game/goals/DailyQuestUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/game/goals/DailyTestSupport.h"

namespace hf::game {
namespace {

namespace k = keys;

// Opens the quest panel of a real level scene on a fixed Wednesday, so the tests can check the
// cards, the stored keys and the scene change that a launch causes.
class DailyQuestTest : public test::DailyWorldFixture {
protected:
    /// Level 5 on a Wednesday, its quest panel opened.
    DailyQuestUIManager& OpenOnWednesday() {
        SetTime("2026-12-23T09:00:00");
        Load(5);
        world->Step(1.0f / 60.0f);
        auto* quest = world->FindObjectOfType<DailyQuestUIManager>();
        EXPECT_NE(quest, nullptr);
        quest->OpenDailyQuestPanel();
        return *quest;
    }
};

TEST_F(DailyQuestTest, TodaysCardOffersTheQuestAndLaunchingItMarksItDone) {
    DailyQuestUIManager& quest = OpenOnWednesday();
    // Day numbers run from 1 for Sunday, so Wednesday is 4, while the card arrays start at 0.
    // Today's card is therefore index 3 and yesterday's is index 2.
    EXPECT_EQ(quest.dayId, 4);
    // activeInHierarchy also needs the parents to be active, so this holds only if the panel
    // itself is open.
    EXPECT_TRUE(quest.playBtn[3]->activeInHierarchy());
    EXPECT_FALSE(quest.dayLocked[3]->activeSelf());
    EXPECT_TRUE(quest.dayLocked[2]->activeSelf());
    EXPECT_EQ(quest.timeTexts[3]->text, "AWARD 200 Coin");
    EXPECT_EQ(quest.timeTxt, quest.timeTexts[4]);  // tomorrow's card counts down
    EXPECT_EQ(GameManager::instance->attackPermission, AttackPermission::Open);

    quest.LoadQuestLevel("DailyQuest_Wednesday");
    // The scene change is checked after a frame has run.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(active().name, "DailyQuest_Wednesday");
    // Launching the quest, not winning it, stores the day number, 4 and not the weekday value 3.
    // This value is what later makes the card show as done.
    EXPECT_EQ(store.GetInt(k::DQ_Todo), 4);
    // Build index of the level that the panel was opened in, kept so that play can return there
    // after the quest.
    EXPECT_EQ(store.GetInt(k::SaveLevel), 5);
}

// DQ_Todo holds a bare day number without a date. A stored 4 thus matches Wednesday's card, which
// hides its play button and shows its completed text.
TEST_F(DailyQuestTest, AfterItsQuestStartedTheCardShowsDoneAlsoTheNextWeek) {
    for (const char* when : {"this week", "next week"}) {
        SCOPED_TRACE(when);
        store.SetInt(k::DQ_Todo, 4);
        DailyQuestUIManager& quest = OpenOnWednesday();
        EXPECT_FALSE(quest.playBtn[3]->activeSelf());
        EXPECT_TRUE(quest.completeText[3]->activeSelf());
        clock.Advance(7.0 * 86400.0);
    }
}

TEST_F(DailyQuestTest, AnUnknownQuestSceneChangesNothing) {
    DailyQuestUIManager& quest = OpenOnWednesday();
    LogCapture log;
    quest.LoadQuestLevel("DailyQuest_Someday");
    // The frame gives a scene change the chance to happen, so that its absence means something.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(active().buildIndex, 5);
    EXPECT_EQ(store.GetInt(k::DQ_Todo), 0);
    EXPECT_TRUE(log.Contains("no quest scene"));
}

// Builds a three-entry database, a manager with one list item per entry, and a banner. The handler
// records the identifiers of announced achievements, so a test can tell which entry was shown.
class AchievementTest : public test::DailyWorldFixture {
protected:
    void SetUp() override {
        test::DailyWorldFixture::SetUp();
        db.achievements = {
            {"ach_a", "First", "a"}, {"ach_b", "Second", "b"}, {"ach_c", "Third", "c"}};
        GameObject& o = world->CreateObject("Achievements");
        manager = &o.AddComponent<AchievementManager>();
        // The manager points at the fixture's own database, which stays alive until after TearDown
        // has run.
        manager->database = &db;
        // Items are added in database order, so `Title(i)` reads the title of entry i.
        for (const Achievement& a : db.achievements) {
            auto& item = world->CreateObject("Item").AddComponent<AchievementItemController>();
            item.achievement = a;
            item.titleLabel = &world->CreateObject("Title").AddComponent<Text>();
            item.RefreshView();
            manager->achievementItems.push_back(&item);
        }
        GameObject& b = world->CreateObject("Banner");
        banner = &b.AddComponent<AchievementNotificationController>();
        AchievementManager::achivementNotificationShowEvent.Subscribe(
            this, [this](const Achievement& a) { shown.push_back(a.id); });
    }
    void TearDown() override {
        // The event is static, so the handler that captures this fixture is removed before the
        // world is torn down.
        AchievementManager::achivementNotificationShowEvent.Unsubscribe(this);
        test::DailyWorldFixture::TearDown();
    }
    std::string Title(int i) const {
        return manager->achievementItems[static_cast<std::size_t>(i)]->titleLabel->text;
    }

    AchievementDatabase db;
    AchievementManager* manager = nullptr;
    AchievementNotificationController* banner = nullptr;
    std::vector<std::string> shown;
};

TEST_F(AchievementTest, UnlockingTwiceAnnouncesAndStoresOnce) {
    manager->UnlockAchievement(AchievementID::Day2);
    EXPECT_EQ(store.GetInt("ach_b"), 1);
    EXPECT_EQ(Title(1), "Mission Complate");
    // Removing the key exposes a second write: if the repeated unlock stored anything, the key
    // would be back. The manager must rely on the item already being unlocked, not on the store.
    store.DeleteKey("ach_b");
    manager->UnlockAchievement(AchievementID::Day2);
    EXPECT_FALSE(store.HasKey("ach_b"));
    // The banner names the entry unlocked, not the drop-down's selection (still Day1).
    EXPECT_EQ(shown, (std::vector<std::string>{"ach_b"}));
}

TEST_F(AchievementTest, LockAllDeletesEveryEntrysKeyAndRestoresTitles) {
    store.SetInt("ach_c", 1);  // never unlocked in this run, stored all the same
    // Selects entry 0, which the unlock call without an argument then uses.
    manager->HandleAchievementDropdownValueChanged(0);
    manager->UnlockAchievement();
    manager->LockAllAchievements();
    // Entry 2 was only written to the store and its item was not unlocked, so the deletion must go
    // through the database entries and not just the unlocked items.
    for (const char* id : {"ach_a", "ach_b", "ach_c"}) EXPECT_FALSE(store.HasKey(id)) << id;
    EXPECT_EQ(Title(0), "First");
    EXPECT_FALSE(manager->achievementItems[0]->unlocked);
}

TEST_F(AchievementTest, BadSelectionsAndMissingItemsAreIgnored) {
    LogCapture log;
    // Index 9 lies past the three entries, so the selection must stay at Day1.
    manager->HandleAchievementDropdownValueChanged(9);
    EXPECT_EQ(manager->achievementToShow, AchievementID::Day1);
    // Day7 is a valid identifier, but it stands for index 6 and only indexes 0 to 2 have an entry.
    // Each of the two bad calls accounts for one of the two warnings expected.
    manager->UnlockAchievement(AchievementID::Day7);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AchievementTest, ABannerDisabledAndEnabledAgainShowsEachNotificationOnce) {
    auto& label = world->CreateObject("Label").AddComponent<Text>();
    banner->achievementTitleLabel = &label;
    banner->gameObject().SetActive(false);
    banner->gameObject().SetActive(true);
    // Announces the current selection, still Day1, without unlocking it, hence the title of entry
    // 0.
    manager->ShowNotification();
    EXPECT_EQ(label.text, "First");
    // One handler of the banner (and the fixture's own): re-enabling never subscribes twice.
    EXPECT_EQ(AchievementManager::achivementNotificationShowEvent.size(), 2u);
}

}  // namespace
}  // namespace hf::game
