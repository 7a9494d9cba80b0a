// `holdfire sim` with a bot: one JSON object a line per level left, a summary object, the same
// lines again for the same seed, and clear usage errors.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/RunHoldfire.h"

namespace hf::test {
namespace {

using nlohmann::json;

TEST(SimCommandTest, JsonLinesPerLevelAndASummaryThatRepeatForTheSameSeed) {
    const std::vector<std::string> args{"sim",    "--levels", "3", "--bot",
                                        "steady", "--seed",   "1", "--json"};
    ProcessResult first = RunHoldfire(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 4u) << first.out;

    const char* scenes[] = {"LEVEL1", "Level_2", "Level_3"};
    for (std::size_t i = 0; i < 3; ++i) {
        const json level = json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(level.is_object()) << lines[i];
        EXPECT_EQ(level["scene"], scenes[i]);
        EXPECT_EQ(level["build_index"], static_cast<int>(i) + 1);
        EXPECT_EQ(level["kind"], "level");
        EXPECT_EQ(level["result"], "win");
        EXPECT_EQ(level["level_after"].get<int>(), level["level_before"].get<int>() + 1);
        // Leaving a won level pays 2 x level + 100 (the first level may add the day's reward).
        const int paid = level["coins_after"].get<int>() - level["coins_before"].get<int>();
        EXPECT_GE(paid, 2 * level["level_before"].get<int>() + 100) << lines[i];
        for (const char* key : {"game_seconds", "shots", "deaths", "revived"}) {
            EXPECT_TRUE(level.contains(key)) << key;
        }
    }
    const json summary = json::parse(lines[3], nullptr, false);
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["levels"], 3);
    EXPECT_EQ(summary["won"], 3);
    EXPECT_TRUE(summary["wall_seconds"].is_number());

    ProcessResult second = RunHoldfire(args);
    const std::vector<std::string> again = Lines(second.out);
    ASSERT_EQ(again.size(), lines.size());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(again[i], lines[i]);
}

TEST(SimCommandTest, ASceneStartedDirectlyIsLeftOnAWinAsFromTheLoader) {
    struct Case {
        std::string scene;
        std::string first;  // the start of the first two level lines
        std::string second;
    };
    const std::vector<Case> cases{
        {"LEVEL1", "level: LEVEL1 (1) win, level 1 -> 2,", "level: Level_2 (2) win, level 2 -> 3,"},
        {"Level_40", "level: Level_40 (40) win, level 1 -> 2,", "level: LEVEL11 (41) win"},
        // The first boss of the list follows the first four normal levels.
        {"NewBossLevel1", "level: NewBossLevel1 (122) win", "level: LEVEL2 (5) win"},
        {"DailyQuest_Sunday", "level: DailyQuest_Sunday (152) win", "level: LEVEL1 (1) win"},
    };
    for (const Case& c : cases) {
        ProcessResult r =
            RunHoldfire({"sim", "--scene", c.scene, "--bot", "steady", "--levels", "2", "--quiet"});
        ASSERT_EQ(r.exitCode, 0) << c.scene << ": " << r.err;
        std::vector<std::string> levels;
        for (const std::string& line : Lines(r.out)) {
            if (line.rfind("level: ", 0) == 0) levels.push_back(line);
        }
        ASSERT_EQ(levels.size(), 2u) << c.scene << ":\n" << r.out;
        EXPECT_EQ(levels[0].rfind(c.first, 0), 0u) << c.scene << ":\n" << r.out;
        EXPECT_EQ(levels[1].rfind(c.second, 0), 0u) << c.scene << ":\n" << r.out;
    }
}

TEST(SimCommandTest, LevelPlaysAtItsPlaceInTheFirstPlayThroughAndTheHumanBotPlays) {
    // --level sets the stored level the health table reads: Level_40 as the 49th level played.
    for (const char* bot : {"steady", "human"}) {
        ProcessResult r = RunHoldfire({"sim", "--scene", "Level_40", "--level", "49", "--bot", bot,
                                       "--levels", "1", "--quiet"});
        ASSERT_EQ(r.exitCode, 0) << bot << ": " << r.err;
        EXPECT_NE(r.out.find("level: Level_40 (40) "), std::string::npos) << bot << ": " << r.out;
        EXPECT_NE(r.out.find(", level 49 -> "), std::string::npos) << bot << ": " << r.out;
    }
}

TEST(SimCommandTest, LevelsRunToTheCountOrStopWithAnError) {
    // Levels that time out after 10 s (600 frames) each: four of them take far more frames than
    // the stall limit, which bounds one level, not the run.
    ProcessResult whole = RunHoldfire(
        {"sim", "--levels", "4", "--max-level-seconds", "10", "--stall-frames", "1000", "--quiet"});
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
    std::size_t levels = 0;
    for (const std::string& line : Lines(whole.out)) {
        if (line.rfind("level: ", 0) == 0) ++levels;
    }
    EXPECT_EQ(levels, 4u) << whole.out;

    // A level that outlasts the limit ends the run with a message and a failure, never quietly.
    for (const char* format : {"--quiet", "--json"}) {
        ProcessResult stalled =
            RunHoldfire({"sim", "--levels", "2", "--stall-frames", "600", "--quiet", format});
        EXPECT_EQ(stalled.exitCode, 1) << format << ": " << stalled.out << stalled.err;
        EXPECT_NE(stalled.err.find("no level was left in 600 frames; stopping after 0 of 2 levels"),
                  std::string::npos)
            << format << ": " << stalled.err;
    }
}

TEST(SimCommandTest, HeapOptionEndsEveryLevelLineWithTheLiveHeap) {
    ProcessResult r = RunHoldfire({"sim", "--levels", "2", "--bot", "steady", "--heap", "--quiet"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::size_t levels = 0;
    for (const std::string& line : Lines(r.out)) {
        if (line.rfind("level: ", 0) != 0) continue;
        ++levels;
        const std::size_t at = line.rfind(", heap ");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string bytes = line.substr(at + 7);
        EXPECT_TRUE(!bytes.empty() && bytes.find_first_not_of("0123456789") == std::string::npos)
            << line;
    }
    EXPECT_EQ(levels, 2u) << r.out;
}

TEST(SimCommandTest, BadBotOptionsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases{
        {"sim", "--revive", "yes"},
        {"sim", "--bot", "walk"},
        {"sim", "--bot", "steady", "--claim", "maybe"},
        {"sim", "--levels", "0"},
        {"sim", "--levels", "2", "--frames", "10"},
        {"sim", "--max-level-seconds", "-1"},
        {"sim", "--bot", "steady", "--reaction", "fast"},
        {"sim", "--daily", "yes"},
        {"sim", "--bot", "steady", "--daily", "sometimes"},
        {"sim", "--level", "0"},
    };
    for (const auto& args : cases) {
        ProcessResult r = RunHoldfire(args);
        EXPECT_EQ(r.exitCode, 2) << args[1] << " " << args[2];
        EXPECT_NE(r.err.find("holdfire sim:"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace hf::test
