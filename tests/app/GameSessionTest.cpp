#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/FlowLinks.h"
#include "game/presentation/SaveNotice.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/LogExpectations.h"
#include "tests/support/TempFolder.h"

#include <sqlite3.h>

namespace hf::app {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingleInstances::ResetAll();
        // Built without the build's ad-unit identifiers, so the adverts are off.
        test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
    }
    void TearDown() override { SingleInstances::ResetAll(); }

    static SceneList Scenes() {
        SceneList list;
        list.Add("Loader", "loader");
        list.Add("LEVEL1", "level");
        return list;
    }
    MemoryStore store;
};

// A level played while another program holds the save's write lock: the play interface says that
// progress is not being saved, the frames go on and keep retrying, and once the lock is gone the
// waiting values reach the file and the notice goes.
TEST_F(GameSessionTest, APlayedLevelSaysWhileProgressIsNotBeingSavedAndItsFramesRetry) {
    test::ExpectLogLine(LogLevel::Warning, "is locked by another program");
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    auto save = SqliteStore::Open(path);
    save->SetInt("level", 7);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameSession session(Scenes(), *save, {});
    session.StartAt(1);
    session.RunFrames(2);
    save->SetInt("Coin", 250);
    session.RunFrames(2 * SqliteStore::kRetryFrames);
    GameObject* holderOfNotice = session.world().Find("SaveNotice");
    ASSERT_NE(holderOfNotice, nullptr);
    const GameObject* notice = holderOfNotice->GetComponent<game::SaveNotice>()->notice;
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    session.RunFrames(SqliteStore::kRetryFrames + 1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(save->writesFailing());
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("Coin"), 250) << "read by a second connection";
}

TEST_F(GameSessionTest, WallClockMovesWithTheFrames) {
    GameSessionConfig config;
    config.startTime = {2026, 3, 1, 23, 59, 55, 0};
    GameSession session(Scenes(), store, config);
    session.RunFrames(600);
    // Ten simulated seconds later it is the next day (a Monday).
    const LocalDateTime now = session.clock().Now();
    EXPECT_EQ(now.day, 2);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.second, 5);
    EXPECT_EQ(now.weekday, 1);
    EXPECT_EQ(session.framesRun(), 600);
}

TEST_F(GameSessionTest, OneSeedDrivesTheGamesRandomDraws) {
    GameSessionConfig config;
    config.seed = 77;
    GameSession session(Scenes(), store, config);
    SeededRandom reference(77);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(game::FlowLinks::Of(session.world()).RandomRange(1, 30), reference.Range(1, 30));
    }
}

TEST_F(GameSessionTest, LoaderOpensTheFirstLevelOnAFreshSave) {
    GameSession session(Scenes(), store, {});
    ASSERT_TRUE(session.LoadScene("Loader"));
    session.RunGameSeconds(2.4, 1000);
    EXPECT_EQ(session.world().activeScene().buildIndex, 0);
    session.RunGameSeconds(0.2, 1000);
    EXPECT_EQ(session.world().activeScene().name, "LEVEL1");
    EXPECT_EQ(store.GetInt("FirstLogin"), 1);
}

TEST_F(GameSessionTest, FrozenGameClockStopsAtTheFrameCap) {
    GameSession session(Scenes(), store, {});
    session.world().time().timeScale = 0.0f;
    LogCapture log;
    session.RunGameSeconds(1.0, 50);
    EXPECT_EQ(session.framesRun(), 50);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// What each front end asks for is what its world gets: the world's ad network is the session's
// own, and the outbox takes both the analytics and the attribution events.
TEST_F(GameSessionTest, EachFrontEndsConfigPutsItsServicesInTheWorld) {
    const test::TempFolder dir;
    const std::string eventsPath = dir.File("events.jsonl");
    struct Case {
        const char* frontEnd;
        std::function<void(GameSessionConfig&)> configure;
        bool ads;
        bool outbox;
        bool frameClock;
    };
    const std::vector<Case> cases = {
        {"a test", [](GameSessionConfig&) {}, false, false, true},
        {"the sim",
         [&](GameSessionConfig& c) {
             c.ads.emplace();
             c.autoCloseAdverts = true;
             c.eventsPath = eventsPath;
         },
         true, true, true},
        {"the desktop",
         [](GameSessionConfig& c) {
             c.ads.emplace();
             c.deviceServices = true;
         },
         true, false, false},
        {"the browser", [](GameSessionConfig& c) { c.ads.emplace(); }, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frontEnd);
        GameSessionConfig config;
        c.configure(config);
        GameSession session(Scenes(), store, config);
        const Services& services = session.world().services();
        EXPECT_EQ(services.store, &store);
        EXPECT_EQ(services.ads != nullptr, c.ads);
        EXPECT_EQ(services.ads, static_cast<AdSdk*>(session.ads()));
        EXPECT_EQ(services.analytics != nullptr, c.outbox);
        EXPECT_EQ(services.attribution != nullptr, c.outbox);
        EXPECT_EQ(services.clock == &session.clock(), c.frameClock);
        EXPECT_NE(services.reachability, nullptr);
    }
}

// The session closes for nobody only what a player could close without losing anything: an
// interstitial once its length is over, never a rewarded video before its end.
TEST_F(GameSessionTest, AutoCloseTakesDownOnlyFinishedInterstitials) {
    const std::string unit = "0123456789abcdef0123456789abcdef";
    using Kind = SimulatedAdScreen::Kind;
    struct Case {
        const char* name;
        bool autoClose;
        bool rewarded;
        /// Frames after the advert starts, at 2 wall seconds an advert.
        int framesShown;
        Kind onScreen;
    };
    const std::vector<Case> cases = {
        {"interstitial, auto-close, past its length", true, false, 150, Kind::None},
        {"interstitial, auto-close, before its length", true, false, 60, Kind::Interstitial},
        {"interstitial, left to the player", false, false, 150, Kind::Interstitial},
        {"rewarded, auto-close, half way", true, true, 60, Kind::RewardedVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSessionConfig config;
        config.ads.emplace();
        config.ads->SetAdSeconds(2.0);
        config.autoCloseAdverts = c.autoClose;
        GameSession session(Scenes(), store, config);
        SimulatedAdNetwork& ads = *session.ads();
        ads.LoadInterstitialAdapters({unit});
        session.RunFrames(1);
        if (c.rewarded) {
            ads.RequestRewardedVideo(unit, {});
        } else {
            ads.RequestInterstitial(unit, "", "");
        }
        session.RunFrames(90);  // loaded after one wall second
        if (c.rewarded) {
            ASSERT_TRUE(ads.HasRewardedVideo(unit));
            ads.ShowRewardedVideo(unit, "");
        } else {
            ASSERT_TRUE(ads.HasInterstitial(unit));
            ads.ShowInterstitial(unit);
        }
        session.RunFrames(c.framesShown);
        EXPECT_EQ(ads.screen().kind, c.onScreen);
    }
}

// A content folder that cannot be read is reported and the game plays on its built-in stand-ins.
TEST_F(GameSessionTest, MissingContentFolderIsReportedAndTheGameStillStarts) {
    GameSessionConfig config;
    config.contentDir = ::testing::TempDir() + "GameSessionTest_no_such_folder";
    LogCapture log;
    GameSession session(Scenes(), store, config);
    EXPECT_GT(session.contentProblems(), 0u);
    ASSERT_TRUE(session.LoadScene("Loader"));
    session.RunGameSeconds(3.0, 1000);
    EXPECT_EQ(session.world().activeScene().name, "LEVEL1");
}

}  // namespace
}  // namespace hf::app
