/*
 * Feeds scene lists as JSON text to ParseSceneList, and as files to ReadSceneListFile and
 * InstallProgression, then checks the scenes, the progression and the reported problems. Most
 * tests start from the valid document SmallList builds, change one thing in it and serialise it
 * again, so a reported problem can be traced to that change. The shipped list is compared with the
 * built-in progression as well. The last test goes through a World, where a broken or absent list
 * must leave the built-in numbers in force.
 */
#include "app/SceneListFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "tests/support/LogExpectations.h"
#include "tests/support/TempFolder.h"

namespace hf::app {
namespace {

using nlohmann::json;

/// A small list that keeps every rule: the loader, 8 normal levels (random run 1 starts at
/// "LEVEL1"), boss scenes 0 to 2 at build indexes 9 to 11, the boss order [2, 1] and the seven
/// daily quests at 12 to 18.
json SmallList() {
    json scenes = json::array();
    auto add = [&](const std::string& name, const char* kind) {
        // The size is read before the entry is appended, so build indexes run 0, 1, 2 and so on in
        // the order of the calls below. Adding a scene in the middle shifts the later ones and
        // breaks the positions the tests use.
        scenes.push_back({{"buildIndex", scenes.size()}, {"name", name}, {"kind", kind}});
    };
    add("Loader", "loader");
    add("LEVEL1", "level");
    // Index 5 gets the plain name "Level_5" because two boss order entries make only random run 1.
    // A second run would need "LEVEL2" there.
    for (int b = 2; b <= 8; ++b) add("Level_" + std::to_string(b), "level");
    for (int n = 0; n <= 2; ++n) add("NewBossLevel" + std::to_string(n), "boss");
    for (const char* day :
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}) {
        add(std::string("DailyQuest_") + day, "daily");
    }
    return {{"format", 1}, {"bossOrder", {"NewBossLevel2", "NewBossLevel1"}}, {"scenes", scenes}};
}

TEST(SceneListFileTest, EntriesInAnyOrderComeOutInBuildOrderWithTheirProgression) {
    json doc = SmallList();
    json& scenes = doc["scenes"];
    // Each entry carries its build index with it, so "Loader" now sits at position 10 but must
    // still be found at index 0.
    std::swap(scenes[0], scenes[10]);
    scenes[3]["note"] = "extra keys are fine";
    SceneListFileResult r = ParseSceneList(doc.dump());
    // The streamed message is evaluated only when the assertion fails, so a good result never
    // reaches front().
    ASSERT_TRUE(r.ok()) << r.problems.front();
    // 1 loader + 8 levels + 3 bosses + 7 daily quests = 19. The assertion is fatal, so the
    // pointers below are not dereferenced after a short list.
    ASSERT_EQ(r.scenes.size(), 19);
    EXPECT_EQ(r.scenes.ByIndex(0)->name, "Loader");
    EXPECT_EQ(r.scenes.ByIndex(10)->kind, "boss");
    EXPECT_EQ(r.scenes.ByName("LEVEL1")->buildIndex, 1);
    EXPECT_EQ(r.progression.levelCount, 8);
    // The order is the one written in bossOrder, not build order: "NewBossLevel2" is at index 11
    // and still comes first.
    EXPECT_EQ(r.progression.bossLevels,
              (std::vector<std::string>{"NewBossLevel2", "NewBossLevel1"}));
}

TEST(SceneListFileTest, ShippedListGivesTheBuiltInProgression) {
    // Worlds without installed content (most test fixtures) play on the built-in numbers; they
    // must be the shipped ones.
    SceneListFileResult r = ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    ASSERT_TRUE(r.ok()) << r.problems.front();
    // A change to the number of shipped normal levels must be made in DefaultProgression too, or
    // this fails.
    EXPECT_EQ(r.progression.levelCount, game::DefaultProgression().levelCount);
    EXPECT_EQ(r.progression.bossLevels, game::DefaultProgression().bossLevels);
}

TEST(SceneListFileTest, ReportsEveryBadEntryNotJustTheFirst) {
    // The text has no bossOrder either, yet exactly three problems are expected: malformed entries
    // are reported without the flow rules being checked on top.
    SceneListFileResult r = ParseSceneList(R"({"scenes": [
        {"buildIndex": 0, "name": "Loader", "kind": "loader"},
        "not an object",
        {"buildIndex": -1, "name": "A", "kind": "level"},
        {"buildIndex": 3, "name": 7, "kind": "level"}]})");
    ASSERT_EQ(r.problems.size(), 3u);
    // The number in a field is the position in the array, not the build index; scenes[2] has build
    // index -1.
    EXPECT_EQ(r.problems[0].field, "scenes[1]");
    EXPECT_EQ(r.problems[1].field, "scenes[2].buildIndex");
    EXPECT_EQ(r.problems[2].field, "scenes[3].name");
    // The valid loader entry is dropped along with the bad ones.
    EXPECT_EQ(r.scenes.size(), 0);
}

TEST(SceneListFileTest, ReportsEveryBrokenFlowRuleAtItsEntry) {
    struct Case {
        const char* label;
        std::function<void(json&)> breakIt;
        std::vector<std::pair<std::string, std::string>> expected;  // field, start of the text
    };
    // The explicit reference return matters: a plain auto return would copy the entry, and the
    // edits would never reach the document.
    auto scene = [](json& doc, int i) -> json& {
        return doc["scenes"][static_cast<std::size_t>(i)];
    };
    // One edit can break several rules. Renaming "NewBossLevel0" to "NewBossLevel3" puts a name
    // outside 0 to 2 and also leaves 0 without a scene, so that case expects two problems.
    const std::vector<Case> cases{
        {"the game does not start at the loader",
         [&](json& d) {
             scene(d, 0)["kind"] = "level";
             scene(d, 1)["kind"] = "loader";
         },
         {{"scenes[0].kind", "\"level\" at build index 0; the game starts there"},
          {"scenes[1].kind", "\"loader\" at build index 1; the 8 normal levels must fill"}}},
        {"a boss level among the normal levels",
         [&](json& d) { scene(d, 5)["kind"] = "boss"; },
         {{"scenes[5].kind",
           "\"boss\" at build index 5; the 7 normal levels must fill build "
           "indexes 1 to 7"}}},
        {"a random run's start misnamed",
         [&](json& d) { scene(d, 1)["name"] = "Level_1"; },
         {{"scenes[1].name", "\"Level_1\" at build index 1; expected \"LEVEL1\" (random run 1"}}},
        {"a run start where no run begins",
         [&](json& d) { scene(d, 5)["name"] = "LEVEL2"; },
         {{"scenes[5].name", "\"LEVEL2\" at build index 5; expected \"Level_5\""}}},
        {"more bosses than the levels have runs for",
         [&](json& d) {
             // Four entries make three runs of four levels, 12 in all against the 8 present. Run 2
             // would then start at index 1 + 4 = 5, which is why "Level_5" is reported as well.
             d["bossOrder"] = {"NewBossLevel1", "NewBossLevel2", "NewBossLevel3", "NewBossLevel4"};
         },
         {{"bossOrder",
           "4 entries make random runs 1 to 3, which need 12 normal levels; the "
           "list has 8"},
          {"scenes[5].name", "\"Level_5\" at build index 5; expected \"LEVEL2\""},
          {"scenes", "no boss scene \"NewBossLevel3\""},
          {"bossOrder[2]", "\"NewBossLevel3\" is not a boss scene"}}},
        {"a boss scene off the numbering",
         [&](json& d) { scene(d, 9)["name"] = "NewBossLevel3"; },
         {{"scenes[9].name",
           "\"NewBossLevel3\" is a boss scene; boss scenes are \"NewBossLevel0\" "
           "to \"NewBossLevel2\""},
          {"scenes", "no boss scene \"NewBossLevel0\""}}},
        {"no boss order", [](json& d) { d.erase("bossOrder"); }, {{"bossOrder", "missing"}}},
        {"boss order not a list",
         [](json& d) { d["bossOrder"] = "NewBossLevel1"; },
         {{"bossOrder", "expected a list"}}},
        {"a boss order of one",
         [](json& d) { d["bossOrder"] = {"NewBossLevel1"}; },
         {{"bossOrder", "needs at least 2 entries"}}},
        {"a boss order entry that is no name",
         [](json& d) { d["bossOrder"][1] = 5; },
         {{"bossOrder[1]", "expected a scene name"}}},
        {"a boss order entry that is a normal level",
         [](json& d) { d["bossOrder"][1] = "Level_2"; },
         {{"bossOrder[1]", "\"Level_2\" is not a boss scene"}}},
        {"the finale's boss in the boss order",
         [](json& d) { d["bossOrder"][1] = "NewBossLevel0"; },
         {{"bossOrder[1]",
           "\"NewBossLevel0\" is not one of \"NewBossLevel1\" to "
           "\"NewBossLevel2\""}}},
        {"a boss listed twice",
         [](json& d) { d["bossOrder"][1] = "NewBossLevel2"; },
         {{"bossOrder[1]", "\"NewBossLevel2\" is listed twice (also bossOrder[0])"}}},
        {"a daily quest misnamed",
         [&](json& d) { scene(d, 13)["name"] = "DailyQuest_Funday"; },
         {{"scenes[13].name", "\"DailyQuest_Funday\" is a daily scene"},
          {"scenes", "no daily scene \"DailyQuest_Monday\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        json doc = SmallList();
        c.breakIt(doc);
        SceneListFileResult r = ParseSceneList(doc.dump());
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.scenes.size(), 0) << "a list breaking a rule is not used";
        // Each expected problem must be present, but further ones do not fail the case.
        for (const auto& [field, text] : c.expected) {
            bool found = false;
            for (const ContentProblem& p : r.problems) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test.
                if (p.field == field && p.what.rfind(text, 0) == 0) found = true;
            }
            std::string got;
            for (const ContentProblem& p : r.problems) got += "\n  " + p.field + ": " + p.what;
            EXPECT_TRUE(found) << "expected " << field << ": " << text << "...\ngot:" << got;
        }
    }
}

TEST(SceneListFileTest, InstallsItsProgressionOrKeepsTheBuiltInOneWhenBroken) {
    test::ExpectLogLine(LogLevel::Error,
                        "has 1 problem(s); the built-in level and boss counts are used");
    // Only EXPECT checks follow, since a fatal assertion would return early and leave stderr
    // logging off for later tests.
    Log::SetStderrEnabled(false);
    struct Case {
        const char* label;
        std::string text;
        std::size_t problems;
        std::int32_t levelCount;
    };
    json bad = SmallList();
    bad["bossOrder"][1] = "NewBossLevel2";
    // 8 comes from the small list and 120 is the built-in count, so the level count shows which
    // progression was installed.
    const Case cases[] = {
        {"a good list", SmallList().dump(), 0, 8},
        {"a list breaking a rule", bad.dump(), 1, 120},
        {"no list at all", "", 1, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder dir;
        // Empty text means no file is written. The temporary stream closes at the end of the
        // statement, so the content is on disk before it is read.
        if (!c.text.empty()) std::ofstream(dir.File("scenes.json")) << c.text;
        // A new world for each case keeps an earlier case's progression from being read here.
        World world;
        EXPECT_EQ(InstallProgression(world, dir.path().string()), c.problems);
        EXPECT_EQ(game::Progression::Of(world).levelCount, c.levelCount);
    }
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace hf::app
