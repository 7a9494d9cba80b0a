// content/daily.json: the shipped file, its checks on broken copies, and the game running on a
// broken one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/DailyFile.h"
#include "app/SceneListFile.h"
#include "tests/app/RunHoldfire.h"
#include "tests/support/TempFolder.h"

namespace hf::test {
namespace {

namespace fs = std::filesystem;

const std::string kShipped = HOLDFIRE_CONTENT_DIR;

// Every test starts from the same two values: the shipped file's raw bytes and the shipped scene
// list. Broken copies are cut from those bytes, so a case stays valid everywhere except at the
// spot it changes.
class DailyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        good = ReadBytes(kShipped + "/daily.json");
        // A fatal failure in SetUp stops googletest from running the test body, so no test goes on
        // with an empty text or scene list.
        ASSERT_FALSE(good.empty());
        app::SceneListFileResult list = app::ReadSceneListFile(kShipped + "/scenes.json");
        ASSERT_TRUE(list.ok());
        scenes = std::move(list.scenes);
    }
    std::string good;
    SceneList scenes;
};

TEST_F(DailyFileTest, ShippedFileReadsIntoSevenOfEach) {
    // The scene list is what the quest cards are checked against; the unknown-scene and wrong-kind
    // cases further down depend on it being passed.
    app::DailyFileResult r = app::ParseDailyFile(good, &scenes);
    // The streamed front() is evaluated only when the assertion fails, so a clean read never
    // touches an empty problem list.
    ASSERT_TRUE(r.ok()) << r.problems.front();
    const game::DailyData& d = r.daily;
    ASSERT_EQ(d.challenges.size(), 7u);
    // The lists start at Sunday, so index 4 is Thursday's challenge. The size assertion above has
    // to come first to make this index valid.
    EXPECT_EQ(d.challenges.achievements[4].title, "Fire 250 shots");
    EXPECT_EQ(d.rewardAmounts.front(), 100);
    EXPECT_EQ(d.rewardAmounts.back(), 500);
    EXPECT_EQ(d.rewardText, "AWARD 200 Coin");
    // Card w launches the quest of weekday w.
    EXPECT_EQ(d.questCards[0].scene, "DailyQuest_Sunday");
    EXPECT_EQ(d.questCards[6].scene, "DailyQuest_Saturday");
}

TEST_F(DailyFileTest, EachCardsQuestHasThreeEnemiesOfItsOwnOnALayoutOfItsOwn) {
    app::DailyFileResult r = app::ParseDailyFile(good, &scenes);
    ASSERT_TRUE(r.ok());
    std::vector<nlohmann::json> normal;
    int strongestNormal = 0;
    for (int i = 0; i < scenes.size(); ++i) {
        const SceneInfo* s = scenes.ByIndex(i);
        // Boss and daily scenes are left out, so the health limit and the layouts compared below
        // come from plain levels alone.
        if (s->kind != "level") continue;
        const std::string path = kShipped + "/levels/" + s->name + ".json";
        // With exceptions turned off, a bad file parses to a discarded value. That is not an
        // object, so the next assertion fails with the path instead of the parser throwing.
        normal.push_back(nlohmann::json::parse(ReadBytes(path), nullptr, false));
        ASSERT_TRUE(normal.back().is_object()) << path;
        for (const auto& e : normal.back()["enemies"]) {
            // An enemy without a health entry counts as 0 and cannot raise the maximum. In a quest
            // the same default fails the test, because 0 is never greater than a maximum that
            // starts at 0.
            strongestNormal = std::max(strongestNormal, e.value("health", 0));
        }
    }
    // With no normal level the maximum would stay 0 and the layout loop below would compare
    // nothing, yet pass.
    ASSERT_FALSE(normal.empty());
    for (const game::DailyQuestCard& card : r.daily.questCards) {
        SCOPED_TRACE(card.scene);
        const auto quest = nlohmann::json::parse(
            ReadBytes(kShipped + "/levels/" + card.scene + ".json"), nullptr, false);
        ASSERT_TRUE(quest.is_object());
        EXPECT_EQ(quest["kind"], "daily");
        ASSERT_EQ(quest["enemies"].size(), 3u);
        for (const auto& e : quest["enemies"]) {
            // Health of its own, above every normal level's enemy.
            EXPECT_GT(e.value("health", 0), strongestNormal);
        }
        // Whole JSON lists are compared, so one different enemy or path point is enough to tell a
        // quest from a level.
        for (const auto& level : normal) {
            EXPECT_NE(level["enemies"], quest["enemies"]) << level["scene"];
            EXPECT_NE(level["path"]["points"], quest["path"]["points"]) << level["scene"];
        }
    }
}

TEST_F(DailyFileTest, EachBrokenCopyNamesItsField) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected;  // the start of the first problem as `file: field: what`
    };
    // Most cases change one spot, and the expected field is that spot. The cut-off text is 16
    // characters long, so its error is at column 17, just past the end. Giving Monday's entry
    // Sunday's id blames index 1, the later of the two. 3000000000 does not fit a signed 32-bit
    // int and must be refused as out of range, not wrapped into a smaller number.
    const std::vector<Case> cases{
        {"not JSON", "{\"challenges\": [",
         "daily.json: (file): not valid JSON at line 1, column 17"},
        {"a list at the top", "[]", "daily.json: (file): not a JSON object"},
        {"six challenges",
         Replaced(good,
                  "{\"id\": \"DC_Monday\", \"title\": \"Kill 3 bosses\", \"description\": "
                  "\"Defeat three bosses today.\"},",
                  ""),
         "daily.json: challenges: needs exactly 7 entries (Sunday first), has 6"},
        {"repeated id", Replaced(good, "\"DC_Monday\"", "\"DC_Sunday\""),
         "daily.json: challenges[1].id: \"DC_Sunday\" is used by an earlier entry"},
        {"empty title", Replaced(good, "\"Kill 3 enemies\"", "\"\""),
         "daily.json: challenges[2].title: must not be empty"},
        {"title not text", Replaced(good, "\"Fire 250 shots\"", "250"),
         "daily.json: challenges[4].title: missing or not text"},
        {"negative reward", Replaced(good, "[100, 150,", "[-100, 150,"),
         "daily.json: rewards[0]: must be a whole number from 0 to 1000000"},
        {"fractional reward", Replaced(good, "400, 500]", "400, 500.5]"),
         "daily.json: rewards[6]: must be a whole number from 0 to 1000000"},
        {"reward past the limit", Replaced(good, "400, 500]", "400, 3000000000]"),
         "daily.json: rewards[6]: must be a whole number from 0 to 1000000"},
        {"rewards missing", Replaced(good, "\"rewards\"", "\"reward\""),
         "daily.json: rewards: missing or not a list"},
        {"empty card text", Replaced(good, "\"AWARD 200 Coin\"", "\"\""),
         "daily.json: questReward: must be non-empty text"},
        {"quest scene unknown", Replaced(good, "\"DailyQuest_Friday\"", "\"DailyQuest_Fryday\""),
         "daily.json: quests[5].scene: \"DailyQuest_Fryday\" is not in the scene list"},
        {"quest scene of another kind", Replaced(good, "\"DailyQuest_Sunday\"", "\"LEVEL1\""),
         "daily.json: quests[0].scene: \"LEVEL1\" is a \"level\" scene, not a \"daily\" one"},
        {"quest without scene", Replaced(good, ", \"scene\": \"DailyQuest_Monday\"", ""),
         "daily.json: quests[1].scene: missing or not text"},
    };
    for (const Case& c : cases) {
        app::DailyFileResult r = app::ParseDailyFile(c.text, &scenes);
        // This must be fatal, since front() below is undefined on an empty list.
        ASSERT_FALSE(r.ok()) << c.label;
        std::ostringstream first;
        first << r.problems.front();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the problem begins with the expected text.
        EXPECT_EQ(first.str().rfind(c.expected, 0), 0u) << c.label << ": " << first.str();
        // A broken file hands nothing on: the game keeps its fallback.
        EXPECT_TRUE(r.daily.challenges.achievements.empty()) << c.label;
    }
}

TEST_F(DailyFileTest, ValidateReportsTheFileAndTheGameStillRunsOnItsFallback) {
    struct Case {
        const char* label;
        // When set, the copy's daily.json is deleted and the text below is not used.
        bool remove;
        std::string text;
        std::string expected;  // a whole line; the missing file's path and reason follow it
    };
    const std::vector<Case> cases{
        {"missing", true, "", "daily.json: (file): cannot be read at "},
        {"bad scene", false, Replaced(good, "\"DailyQuest_Friday\"", "\"LEVEL2\""),
         "daily.json: quests[5].scene: \"LEVEL2\" is a \"level\" scene, not a \"daily\" one\n"},
    };
    for (const Case& c : cases) {
        TempFolder copy;
        // The whole shipped folder is copied for each case, so daily.json is the only difference
        // and the shipped files are never written to.
        fs::copy(kShipped, copy.path(), fs::copy_options::recursive);
        const std::string path = (copy.path() / "daily.json").string();
        if (c.remove) {
            fs::remove(path);
        } else {
            WriteBytes(path, c.text);
        }
        ProcessResult v = RunHoldfire({"validate", "--content", copy.path().string()});
        EXPECT_EQ(v.exitCode, 1) << c.label;
        // The path is known only once the temporary folder exists, so the missing-file line is
        // completed here. Both forms end in a newline, which makes the match run to the end of the
        // line.
        const std::string expected = c.remove ? c.expected + path + ": no such file\n" : c.expected;
        EXPECT_NE(v.out.find(expected), std::string::npos) << c.label << ":\n" << v.out;

        // The same folder that validate rejects must still play: sim exits with 0 and reports the
        // problem on its error stream, where validate uses standard output.
        ProcessResult sim = RunHoldfire(
            {"sim", "--content", copy.path().string(), "--scene", "LEVEL1", "--frames", "30"});
        EXPECT_EQ(sim.exitCode, 0) << c.label << ":\n" << sim.err;
        EXPECT_NE(sim.err.find(c.expected), std::string::npos) << c.label << ":\n" << sim.err;
    }
}

}  // namespace
}  // namespace hf::test
