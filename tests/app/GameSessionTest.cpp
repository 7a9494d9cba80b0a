#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "game/flow/FlowLinks.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/store/MemoryStore.h"

namespace hf::app {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingleInstances::ResetAll();
        Log::SetStderrEnabled(false);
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

}  // namespace
}  // namespace hf::app
