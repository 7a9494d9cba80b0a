// Level progression over whole play-throughs, replays, daily-quest returns and the loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Progression.h"
#include "game/player/PlayerController.h"
#include "platform/services/WallClock.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

namespace k = keys;
using test::GameWorldFixture;

// The fixed boss order, written out independently of the game's own table.
constexpr std::array<int, 30> kBossOrder{1, 16, 5,  17, 9,  18, 2,  19, 6,  20,
                                         7, 21, 4,  22, 8,  23, 10, 24, 11, 25,
                                         3, 12, 26, 13, 27, 14, 28, 15, 30, 29};

std::string Boss(int n) { return "NewBossLevel" + std::to_string(n); }
std::string Level(int buildIndex) { return test::SceneName(buildIndex); }
/// A random run r opens at scene "LEVEL" r, build index 4r - 3.
int RunStart(int r) { return 4 * r - 3; }

class LevelProgressionTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        // The loader's ad controller has no ad-unit identifiers here; the fake ad port stands in.
        test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
    }
    /// Starts the game from the loader as on a fresh install.
    void StartFromLoader() {
        Load(0);
        StepGameSeconds(2.5 + 2.0 / 60.0);  // the wait starts in the first frame
    }
    /// Kills every enemy of the current level, presses continue (advancing "level" for normal
    /// and boss levels) and leaves through the level manager.
    void WinAndLeave() {
        GameManager* gm = GameManager::instance;
        ASSERT_NE(gm, nullptr) << active().name;
        // A level is won after its first frame has run, never in the instant it loads.
        world->Step(1.0f / 60.0f);
        while (gm->gameState != GameState::Win) gm->UpgradeStage();
        if (gm->currentLevel != LevelState::DailyQuest) k::AddInt(store, k::Level, 1);
        LevelManager::instance->ShowAD();
    }
    std::int32_t Get(std::string_view key) const { return store.GetInt(key); }
    /// A fresh install, for the cases of a table.
    void Restart() {
        TearDown();
        store.Clear();
        ads.ResetCounters();
        SetUp();
    }
};

TEST_F(LevelProgressionTest, FirstPlayThroughVisitsEveryLevelThenTheFinaleThenRandomRuns) {
    StartFromLoader();
    ASSERT_EQ(active().buildIndex, 1);

    // Leaving the finale opens the first random run.
    // Two runs are checked; leaving the second run's boss draws the third.
    std::vector<int> draws{29, 1, 7};
    std::size_t next = 0;
    links().SetRandomRange([&](std::int32_t lo, std::int32_t hi) {
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 30);
        EXPECT_LT(next, draws.size()) << "more random runs than planned";
        return draws[std::min(next++, draws.size() - 1)];
    });

    std::vector<std::string> expected;
    for (int n = 1; n <= 120; ++n) {
        expected.push_back(Level(n));
        if (n % 4 == 0 && n < 120)
            expected.push_back(Boss(kBossOrder[static_cast<std::size_t>(n / 4 - 1)]));
    }
    expected.push_back(Boss(0));  // the finale after build index 120, before any run is open

    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        visited.push_back(active().name);
        if (active().name == Level(120)) {
            // The first kill in the last level already ends the first play-through.
            GameManager::instance->UpgradeStage();
            EXPECT_EQ(Get(k::FirstPlay), 1);
        }
        WinAndLeave();
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(Get(k::CurrentBossLevel), 29);

    // Random runs: "LEVEL" r and the three build indexes after it with the counter at 1..4, then
    // "NewBossLevel" r.
    for (int r : {draws[0], draws[1]}) {
        for (int step = 0; step < 4; ++step) {
            EXPECT_EQ(active().buildIndex, RunStart(r) + step) << "run " << r;
            if (step == 0) {
                EXPECT_EQ(active().name, "LEVEL" + std::to_string(r));
            }
            EXPECT_EQ(Get(k::CurrentRandomLevel), r);
            EXPECT_EQ(Get(k::RandomLevelCounter), step + 1);
            WinAndLeave();
        }
        EXPECT_EQ(active().name, Boss(r));
        EXPECT_FALSE(store.HasKey(k::CurrentRandomLevel));
        EXPECT_FALSE(store.HasKey(k::RandomLevelCounter));
        EXPECT_FALSE(store.HasKey(k::BossLevelControl));
        WinAndLeave();
        EXPECT_EQ(Get(k::BossLevelControl), 1);
    }
    EXPECT_EQ(Get(k::BossLevelSceneStatus), 0);
    EXPECT_EQ(Get(k::KeySceneControl), 1);
}

TEST_F(LevelProgressionTest, LevelCountAndBossOrderComeFromTheInstalledProgression) {
    // A smaller game than the shipped one: 8 normal levels, boss scenes 0 to 2, the boss list
    // [2, 1]. Nothing of the built-in 120 levels or 30 bosses may show.
    SceneList list;
    list.Add("Loader", "loader");
    list.Add("LEVEL1", "level");
    for (int b = 2; b <= 8; ++b) list.Add("Level_" + std::to_string(b), "level");
    for (int n = 0; n <= 2; ++n) list.Add(Boss(n), "boss");
    world->SetSceneList(list);
    ProgressionData small;
    small.levelCount = 8;
    small.bossLevels = {Boss(2), Boss(1)};
    world->Module<Progression>().Install(small);
    links().SetRandomRange([](std::int32_t lo, std::int32_t hi) {
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 2);
        return lo;
    });

    StartFromLoader();
    std::vector<std::string> visited;
    for (int i = 0; i < 15; ++i) {
        visited.push_back(active().name);
        WinAndLeave();
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"LEVEL1", "Level_2", "Level_3", "Level_4", Boss(2),
                                        "Level_5", "Level_6", "Level_7", "Level_8", Boss(0),
                                        "LEVEL1", "Level_2", "Level_3", "Level_4", Boss(1)}));
    EXPECT_EQ(Get(k::FirstPlay), 1);
}

TEST_F(LevelProgressionTest, BossListWrapsToItsSecondEntry) {
    StartFromLoader();
    store.SetInt(k::CurrentBossLevel, 29);
    store.SetInt(k::BossLevelControl, 4);
    Load(8);
    WinAndLeave();
    EXPECT_EQ(active().name, Boss(29));  // entry 29
    EXPECT_EQ(Get(k::CurrentBossLevel), 1);
    WinAndLeave();
    EXPECT_EQ(active().buildIndex, 9);
    store.SetInt(k::BossLevelControl, 4);
    WinAndLeave();
    EXPECT_EQ(active().name, Boss(16));  // entry 1: entry 0 is played once only
}

TEST_F(LevelProgressionTest, OutOfRangeBossPositionRestartsTheListInsteadOfReadingPastIt) {
    StartFromLoader();
    LogCapture log;
    store.SetInt(k::CurrentBossLevel, 57);
    store.SetInt(k::BossLevelControl, 4);
    WinAndLeave();
    EXPECT_EQ(active().name, Boss(1));
    EXPECT_EQ(Get(k::CurrentBossLevel), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(LevelProgressionTest, RandomRunBossNamedByADamagedSaveIsDrawnAgain) {
    // After the first play-through the run's boss is "NewBossLevel" + the stored run number; a
    // number naming no scene draws a real boss instead of leaving the win panel stuck.
    for (std::int32_t stored : {-1, 31, 2147483647}) {
        SCOPED_TRACE(stored);
        Restart();
        StartFromLoader();
        store.SetInt(k::FirstPlay, 1);
        store.SetInt(k::CurrentRandomLevel, stored);
        store.SetInt(k::BossLevelControl, 4);
        LogCapture log;
        WinAndLeave();
        EXPECT_EQ(active().kind, "boss") << active().name;
        EXPECT_FALSE(store.HasKey(k::CurrentRandomLevel));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(LevelProgressionTest, BossWonAfterARestartContinuesAfterItsGroupWithTheBossOrderIntact) {
    // The game closed during a first-play-through boss level; the next run opens it from the
    // save with a fresh level manager, which never saw the level the boss came from.
    struct Case {
        int bossesBefore;  // bosses won before the one the game closed in
    };
    for (const Case c : {Case{0}, Case{4}, Case{27}}) {
        SCOPED_TRACE(c.bossesBefore);
        Restart();
        StartFromLoader();
        // The save as the first play-through leaves it on the group's last normal level.
        store.SetInt(k::CurrentBossLevel, c.bossesBefore);
        store.SetInt(k::BossLevelControl, 4);
        Load(4 * (c.bossesBefore + 1));
        WinAndLeave();
        const std::string boss = Boss(kBossOrder[static_cast<std::size_t>(c.bossesBefore)]);
        ASSERT_EQ(active().name, boss);

        TearDown();  // the game closes; the save stays
        SetUp();
        StartFromLoader();
        ASSERT_EQ(active().name, boss);
        WinAndLeave();
        EXPECT_EQ(active().buildIndex, 4 * (c.bossesBefore + 1) + 1);
        for (int i = 0; i < 4; ++i) WinAndLeave();
        EXPECT_EQ(active().name, Boss(kBossOrder[static_cast<std::size_t>(c.bossesBefore + 1)]));
    }
}

TEST_F(LevelProgressionTest, LeavingAWonLevelTellsTheDailyTrackerAndHidesTheBanner) {
    // Sunday counts levels won without dying, Saturday levels won without the umbrella; a level
    // that broke the run starts the count again, the third in a row completes the day's
    // challenge, and other days count neither. Both counts stand at 1 before the level.
    struct Case {
        const char* what;
        LocalDateTime day;
        std::int32_t before;
        bool died;
        bool umbrella;
        std::int32_t withoutDying;
        std::int32_t withoutUmbrella;
        bool completed;
    };
    constexpr LocalDateTime kSunday{2026, 1, 4, 12, 0, 0, 0};
    constexpr LocalDateTime kSaturday{2026, 1, 3, 12, 0, 0, 6};
    const Case cases[] = {
        {"Sunday, clean", kSunday, 1, false, false, 2, 1, false},
        {"Sunday, died", kSunday, 1, true, false, 0, 1, false},
        {"Sunday, the third clean level", kSunday, 2, false, false, 0, 2, true},
        {"Saturday, clean", kSaturday, 1, false, false, 1, 2, false},
        {"Saturday, umbrella up", kSaturday, 1, false, true, 1, 0, false},
        {"Monday", {2026, 1, 5, 12, 0, 0, 1}, 1, true, true, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SimulatedClock clock(c.day);
        world->services().clock = &clock;
        StartFromLoader();
        ASSERT_EQ(active().buildIndex, 1);
        store.SetInt(k::DC_LevelsPlayedWithoutDying, c.before);
        store.SetInt(k::DC_LevelsPlayedWithNoArmorDamage, c.before);
        auto* player = world->FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        player->isPlayerDiedInThisLevel = c.died;
        player->isArmorUsedInThisLevel = c.umbrella;
        ads.ResetCounters();
        WinAndLeave();
        EXPECT_EQ(active().buildIndex, 2);
        EXPECT_EQ(Get(k::DC_LevelsPlayedWithoutDying), c.withoutDying);
        EXPECT_EQ(Get(k::DC_LevelsPlayedWithNoArmorDamage), c.withoutUmbrella);
        EXPECT_EQ(Get(k::DC_DailyControl) == 1, c.completed);
        EXPECT_EQ(ads.bannerDestroys, 1) << "the banner stays over the next level";
        TearDown();  // before the clock goes
        SetUp();
    }
}

TEST_F(LevelProgressionTest, ReplayAfterLossChangesNoProgressionKey) {
    StartFromLoader();
    for (int i = 0; i < 5; ++i) WinAndLeave();  // 1 2 3 4 boss 5
    ASSERT_EQ(active().buildIndex, 5);
    GameManager::instance->gameState = GameState::Lose;
    const auto before = store.Entries();
    LevelManager::instance->ReloadLevel();
    EXPECT_EQ(active().buildIndex, 5);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Play);
    const auto after = store.Entries();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].key, after[i].key);
        EXPECT_EQ(before[i].value, after[i].value) << before[i].key;
    }
}

TEST_F(LevelProgressionTest, ReplayBehindInterstitialWaitsForItsClosing) {
    struct Case {
        bool reachable;
        bool interstitialReady;
        bool reloadsAtOnce;
        int bannerDestroys;
    };
    const Case cases[] = {
        {true, true, false, 1},
        {true, false, true, 1},
        {false, true, true, 0},  // no network: nothing tried, the banner stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reachable << c.interstitialReady);
        Restart();
        StartFromLoader();
        links().SetReachability([&] { return c.reachable; });
        ads.interstitialReady = c.interstitialReady;
        GameManager::instance->stage = 2;  // marks this instance of the scene
        LevelManager::instance->ReloadLevel();
        EXPECT_EQ(GameManager::instance->stage == 0, c.reloadsAtOnce);
        EXPECT_EQ(ads.bannerDestroys, c.bannerDestroys);
        if (!c.reloadsAtOnce) {
            ads.closed.Raise();
            EXPECT_EQ(GameManager::instance->stage, 0);
            EXPECT_EQ(active().buildIndex, 1);
            EXPECT_FALSE(LevelManager::instance->playerDie);
        }
    }
}

TEST_F(LevelProgressionTest, ShowAdSkipsTheInterstitialOnlyAfterARewardedEndAndWithNetwork) {
    struct Case {
        bool reachable;
        bool rewardedAfterEnd;
        int interstitialAsks;
        bool advancesAtOnce;
    };
    const Case cases[] = {
        {true, false, 1, false},
        {true, true, 0, true},
        {false, false, 0, true},
        {false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reachable << c.rewardedAfterEnd);
        Restart();
        StartFromLoader();
        links().SetReachability([&] { return c.reachable; });
        ads.interstitialReady = true;
        GameManager::instance->isRewardedAdWatchedAfterGameEnd = c.rewardedAfterEnd;
        WinAndLeave();
        EXPECT_EQ(ads.interstitialAsks, c.interstitialAsks);
        EXPECT_EQ(active().buildIndex == 2, c.advancesAtOnce);
        if (!c.advancesAtOnce) {
            ads.closed.Raise();
            EXPECT_EQ(active().buildIndex, 2);
        }
    }
}

TEST_F(LevelProgressionTest, StrayInterstitialClosingDoesNotSkipALevel) {
    StartFromLoader();
    WinAndLeave();
    ASSERT_EQ(active().buildIndex, 2);
    LogCapture log;
    ads.closed.Raise();  // no change was waiting for it
    EXPECT_EQ(active().buildIndex, 2);
    EXPECT_TRUE(log.Contains("ignored"));
}

TEST_F(LevelProgressionTest, DailyQuestReturnsToTheSavedLevelWithoutTouchingProgression) {
    StartFromLoader();
    for (int i = 0; i < 6; ++i) WinAndLeave();  // ... build index 6
    ASSERT_EQ(active().buildIndex, 6);
    store.SetInt(k::SaveLevel, 6);  // what the quest panel stores before it loads the quest
    const auto bossCount = Get(k::BossLevelControl);
    const auto level = Get(k::Level);
    Load("DailyQuest_Tuesday");
    EXPECT_EQ(Get(k::SaveLevel), 6);
    WinAndLeave();
    EXPECT_EQ(active().buildIndex, 6);
    EXPECT_EQ(Get(k::BossLevelControl), bossCount);
    EXPECT_EQ(Get(k::Level), level);
}

TEST_F(LevelProgressionTest, LoaderOpensTheSavedLevelAfterTwoAndAHalfSeconds) {
    test::ExpectLogLine(LogLevel::Warning, "is not a level; loading 1");
    struct Case {
        const char* what;
        bool saved;
        std::int32_t saveLevel;
        int expected;
    };
    const Case cases[] = {
        {"missing", false, 0, 1},         {"a normal level", true, 37, 37},
        {"a boss level", true, 125, 125}, {"the loader itself", true, 0, 1},
        {"no such scene", true, 9999, 1}, {"a daily quest", true, 152, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        if (c.saved) store.SetInt(k::SaveLevel, c.saveLevel);
        Load(0);
        StepGameSeconds(2.4);
        EXPECT_EQ(active().buildIndex, 0);
        EXPECT_EQ(Get(k::FirstLogin), 0);
        StepGameSeconds(0.11);
        EXPECT_EQ(active().buildIndex, c.expected);
        EXPECT_EQ(Get(k::FirstLogin), 1);
    }
}

TEST_F(LevelProgressionTest, StartUpKeysAreCreatedOnlyWhenMissing) {
    store.SetInt(k::Coin, 50);
    store.SetInt(k::FirstPlay, 1);
    store.DeleteKey(k::BossLevelControl);
    Load(0);
    EXPECT_EQ(Get(k::Coin), 50);
    EXPECT_EQ(Get(k::FirstPlay), 1);
    EXPECT_EQ(Get(k::BossLevelControl), 1);
    EXPECT_TRUE(store.HasKey(k::FirstLogin));
    EXPECT_TRUE(store.HasKey(k::DQ_Todo));
}

TEST_F(LevelProgressionTest, DuplicateLevelManagerRemovesItselfAndTheFirstKeepsRunning) {
    Load(0);
    LevelManager* first = LevelManager::instance;
    Load(0);  // the loader scene again brings a second manager
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(LevelManager::instance, first);
    EXPECT_EQ(world->FindObjectsOfType<LevelManager>().size(), 1u);
}

}  // namespace
}  // namespace hf::game
