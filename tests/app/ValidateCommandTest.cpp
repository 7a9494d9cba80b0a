// `holdfire validate` on the shipped content and on broken copies of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/app/RunHoldfire.h"
#include "tests/support/TempFolder.h"

namespace hf::test {
namespace {

namespace fs = std::filesystem;

// Runs the holdfire program on the shipped content folder, on temporary copies with one thing
// broken, and on folders with no content, and judges it by exit code and printed lines. The two
// table tests share one path: copy the folder, break a file, run validate, then look for a line
// that begins with the expected file, field and message. The remaining checks cover commands that
// need the scene list, which must stop with a problem line of their own. Replacements work on the
// literal text of the shipped files, so editing that content can mean editing the tables.
const std::string kShipped = HOLDFIRE_CONTENT_DIR;

// This is the baseline for the broken copies: an exit code of 1 there points to the break because
// the same content unbroken gives 0.
TEST(ValidateCommandTest, ShippedContentIsValid) {
    ProcessResult r = RunHoldfire({"validate", "--content", kShipped});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST(ValidateCommandTest, ReportsEachBrokenCopyAsFileFieldWhat) {
    // The scene cases hold this text by reference and edit it when they run, so it has to stay
    // alive and unchanged until the loop below is done.
    const std::string good = ReadBytes(kShipped + "/scenes.json");
    ASSERT_FALSE(good.empty());
    struct Case {
        std::string label;
        std::function<void(const fs::path& dir)> breakIt;
        std::string expected;  // one whole output line
    };
    // Nothing is written while the table is built. The returned function keeps its own copy of
    // text and calls it once a folder to break is passed in.
    auto writeScenes = [](const std::function<std::string()>& text) {
        return [text](const fs::path& dir) { WriteBytes((dir / "scenes.json").string(), text()); };
    };
    // Renames the first kind in one level file.
    auto renameKind = [](const char* file, const std::string& from, const std::string& to) {
        // Capturing by value matters: from and to refer to temporary strings that are gone before
        // the case runs. For file only the pointer is copied, which holds as long as callers pass
        // string literals, as they do here.
        return [=](const fs::path& dir) {
            const std::string path = (dir / "levels" / file).string();
            WriteBytes(path, Replaced(ReadBytes(path), "\"kind\": \"" + from + "\"",
                                      "\"kind\": \"" + to + "\""));
        };
    };
    // A clash is reported at the later entry and names the earlier one, wherever the edit was
    // made. Changing build index 5 to 6 edits scenes[5], yet the line is about scenes[6] and adds
    // "also scenes[5]".
    const std::vector<Case> cases{
        {"unknown enemy kind", renameKind("Level_6.json", "Enemy", "Sniper"),
         "levels/Level_6.json: enemies[0].kind: unknown enemy kind \"Sniper\""},
        {"unknown boss kind", renameKind("NewBossLevel4.json", "Boss", "Dragon"),
         "levels/NewBossLevel4.json: boss.kind: unknown boss kind \"Dragon\""},
        {"not JSON", writeScenes([] { return std::string("{\"scenes\": ["); }),
         "scenes.json: (file): not valid JSON"},
        {"empty file", writeScenes([] { return std::string(); }),
         "scenes.json: (file): not valid JSON"},
        {"missing file", [](const fs::path& dir) { fs::remove(dir / "scenes.json"); },
         "scenes.json: (file): cannot be read"},
        {"no scene array", writeScenes([] { return std::string("{\"format\": 1}"); }),
         "scenes.json: scenes: missing"},
        {"empty scene array", writeScenes([] { return std::string("{\"scenes\": []}"); }),
         "scenes.json: scenes: is empty"},
        {"duplicate name",
         writeScenes([&] { return Replaced(good, "\"Level_2\"", "\"Level_3\""); }),
         "scenes.json: scenes[3].name: \"Level_3\" is used twice (also scenes[2])"},
        {"empty name", writeScenes([&] { return Replaced(good, "\"LEVEL1\"", "\"\""); }),
         "scenes.json: scenes[1].name: expected a non-empty text"},
        {"name missing", writeScenes([&] { return Replaced(good, "\"name\": \"Loader\", ", ""); }),
         "scenes.json: scenes[0].name: missing"},
        {"unknown kind",
         writeScenes([&] { return Replaced(good, "\"kind\": \"daily\"", "\"kind\": \"dialy\""); }),
         "scenes.json: scenes[152].kind: \"dialy\" is not one of"},
        {"kind not text",
         writeScenes([&] { return Replaced(good, "\"kind\": \"loader\"", "\"kind\": 3"); }),
         "scenes.json: scenes[0].kind: 3 is not one of"},
        {"repeated build index",
         writeScenes([&] { return Replaced(good, "\"buildIndex\": 5,", "\"buildIndex\": 6,"); }),
         "scenes.json: scenes[6].buildIndex: 6 is used twice (also scenes[5])"},
        {"index past the end", writeScenes([&] {
             // The last entry, scenes[158], holds build index 158, the top of the accepted range
             // 0..158, so 159 is the smallest value past the end.
             return Replaced(good, "\"buildIndex\": 158,", "\"buildIndex\": 159,");
         }),
         "scenes.json: scenes[158].buildIndex: 159 is outside 0..158"},
        {"fractional index",
         writeScenes([&] { return Replaced(good, "\"buildIndex\": 7,", "\"buildIndex\": 7.5,"); }),
         "scenes.json: scenes[7].buildIndex: expected a whole number"},
        {"a random run's start misnamed",
         writeScenes([&] { return Replaced(good, "\"LEVEL2\"", "\"LEVEL_2\""); }),
         "scenes.json: scenes[5].name: \"LEVEL_2\" at build index 5; expected \"LEVEL2\""},
        {"a boss twice in the boss order",
         writeScenes([&] { return Replaced(good, "\"NewBossLevel16\",", "\"NewBossLevel1\","); }),
         "scenes.json: bossOrder[1]: \"NewBossLevel1\" is listed twice (also bossOrder[0])"},
        {"another broken content file",
         [](const fs::path& dir) { WriteBytes((dir / "levels.json").string(), "[1,"); },
         "levels.json: (file): not valid JSON"},
    };
    for (const Case& c : cases) {
        TempFolder copy;
        // A fresh copy for each case keeps breaks from piling up. The copy must be recursive
        // because some cases edit files in the levels subfolder.
        fs::copy(kShipped, copy.path(), fs::copy_options::recursive);
        c.breakIt(copy.path());
        ProcessResult r = RunHoldfire({"validate", "--content", copy.path().string()});
        // The checks in this loop are EXPECTs, so one failing case does not hide the results of
        // those after it.
        EXPECT_EQ(r.exitCode, 1) << c.label;
        bool found = false;
        for (const std::string& line : Lines(r.out)) {
            // rfind with position 0 can match at the start of the line alone, so this is a prefix
            // test. The expected text for "dialy" stops at "is not one of", and whatever is
            // printed after it goes unchecked.
            if (line.rfind(c.expected, 0) == 0) found = true;
        }
        EXPECT_TRUE(found) << c.label << ": expected a line starting\n  " << c.expected
                           << "\ngot:\n"
                           << r.out << r.err;
    }
}

// The kind of bad number decides where the problem is filed. One that overflows a double makes the
// parser reject the document, so the line names "(file)"; one that parses but does not suit its
// field is reported at that field.
TEST(ValidateCommandTest, EveryContentFileReportsABadNumberAsAProblemLine) {
    // The largest double is about 1.8e308, so 2e308 and 1e400 both overflow. The health of
    // 99999999999999999999 is a different case: it fits a double but exceeds the 64-bit integer
    // limit of about 1.8e19, so the file parses and the complaint is about enemies[0].health not
    // being a whole number.
    struct Case {
        std::string file;  // inside the content folder
        std::string from;
        std::string to;
        std::string expected;  // the start of one output line
    };
    // Per file: a number no double holds, a negative count and a fraction where a whole number
    // belongs.
    const std::vector<Case> cases{
        {"scenes.json", "\"buildIndex\": 7,", "\"buildIndex\": 1e400,",
         "scenes.json: (file): not valid JSON"},
        {"scenes.json", "\"format\": 1", "\"format\": -1e999",
         "scenes.json: (file): not valid JSON"},
        {"scenes.json", "\"buildIndex\": 7,", "\"buildIndex\": -7,",
         "scenes.json: scenes[7].buildIndex: -7 is outside 0..158"},
        {"catalogue.json", "[0, 300, 600", "[0, 1e400, 600", "catalogue.json: (file):"},
        {"catalogue.json", "[0, 5,", "[0, -5,",
         "catalogue.json: weapons.unlockLevels[1]: must be a whole number"},
        {"catalogue.json", "[0, 5,", "[0, 5.5,",
         "catalogue.json: weapons.unlockLevels[1]: must be a whole number"},
        {"daily.json", "[100, 150,", "[1e400, 150,", "daily.json: (file):"},
        {"daily.json", "[100, 150,", "[-100, 150,",
         "daily.json: rewards[0]: must be a whole number"},
        {"levels/LEVEL10.json", "\"duration\": 18.6", "\"duration\": 1e400",
         "levels/LEVEL10.json: (file): not valid JSON"},
        {"levels/LEVEL10.json", "\"wayTwo\": 3", "\"wayTwo\": -3",
         "levels/LEVEL10.json: path.wayTwo: expected a whole number"},
        {"levels/LEVEL10.json", "\"id\": 0,", "\"id\": 0.5,",
         "levels/LEVEL10.json: enemies[0].id: expected a whole number"},
        {"levels/LEVEL10.json", "\"health\": 6", "\"health\": 99999999999999999999",
         "levels/LEVEL10.json: enemies[0].health: expected a whole number"},
        {"levels/NewBossLevel4.json", "\"format\": 1", "\"format\": 1e400",
         "levels/NewBossLevel4.json: (file): not valid JSON"},
        {"levels/DailyQuest_Monday.json", "\"wayTwo\": 2", "\"wayTwo\": 2e308",
         "levels/DailyQuest_Monday.json: (file): not valid JSON"},
        {"sounds.json", "\"frequency\": 820", "\"frequency\": 1e400",
         "sounds.json: (file): not valid JSON at line"},
        {"sounds.json", "\"frequency\": 820", "\"frequency\": -820",
         "sounds.json: effects.shot0.frequency: must be a number from 10 to 20000"},
    };
    for (const Case& c : cases) {
        // The cases carry no label of their own; the file and the replacement text identify a
        // failure.
        const std::string label = c.file + " with " + c.to;
        TempFolder copy;
        fs::copy(kShipped, copy.path(), fs::copy_options::recursive);
        const std::string path = (copy.path() / c.file).string();
        // Reading and writing go through the copy, so the shipped folder stays as it was for the
        // next case.
        WriteBytes(path, Replaced(ReadBytes(path), c.from, c.to));
        ProcessResult r = RunHoldfire({"validate", "--content", copy.path().string()});
        EXPECT_EQ(r.exitCode, 1) << label << ": " << r.err;
        bool found = false;
        for (const std::string& line : Lines(r.out)) {
            if (line.rfind(c.expected, 0) == 0) found = true;
        }
        EXPECT_TRUE(found) << label << ": expected a line starting\n  " << c.expected << "\ngot:\n"
                           << r.out << r.err;
    }
    // A file nobody has a checker for is still read, and the commands that need the scene list
    // stop with its problem line rather than abort.
    TempFolder copy;
    fs::copy(kShipped, copy.path(), fs::copy_options::recursive);
    WriteBytes((copy.path() / "extra.json").string(), "[1e400]");
    ProcessResult extra = RunHoldfire({"validate", "--content", copy.path().string()});
    EXPECT_EQ(extra.exitCode, 1) << extra.err;
    // Here the text may stand anywhere in the output, unlike the line-by-line prefix test in the
    // loop above.
    EXPECT_NE(extra.out.find("extra.json: (file): not valid JSON"), std::string::npos) << extra.out;
    const std::string scenes = (copy.path() / "scenes.json").string();
    // The same copy is used again, so it now holds two broken files, and the commands below are
    // expected to name scenes.json.
    WriteBytes(scenes, Replaced(ReadBytes(scenes), "\"buildIndex\": 7,", "\"buildIndex\": 1e400,"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scenes", "--content", copy.path().string()},
          std::vector<std::string>{"sim", "--frames", "1", "--content", copy.path().string()}}) {
        ProcessResult r = RunHoldfire(args);
        // Exit code 1 together with the problem text is what tells an orderly stop from an abort.
        EXPECT_EQ(r.exitCode, 1) << args[0] << ": " << r.err;
        // Output and errors are joined because the test does not fix which of the two streams a
        // command reports on.
        EXPECT_NE((r.out + r.err).find("scenes.json: (file): not valid JSON"), std::string::npos)
            << args[0] << ": " << r.out << r.err;
    }
}

// Covers two ways of having no content: scenes and sim get a folder that exists but is empty,
// while validate gets a path below it that was never created.
TEST(ValidateCommandTest, BrokenOrMissingContentStopsTheOtherCommands) {
    TempFolder empty;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scenes", "--content", empty.path().string()},
          std::vector<std::string>{"sim", "--frames", "1", "--content", empty.path().string()},
          std::vector<std::string>{"validate", "--content", empty.path().string() + "/none"}}) {
        ProcessResult r = RunHoldfire(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        // Counting the lines of both streams together keeps the report short: validate must print
        // exactly two, the other commands exactly one, so a second message after the first problem
        // would fail the test.
        EXPECT_EQ(Lines(r.out + r.err).size(), args[0] == "validate" ? 2u : 1u)
            << args[0] << ": " << r.out << r.err;
    }
}

}  // namespace
}  // namespace hf::test
