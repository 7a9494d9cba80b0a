// Reading a content file whole and parsing it: every way the bytes on disk can be wrong is one
// problem with the file's name and, for a parse fault, its line and column; and every reader
// says the name of its own file.

#include "app/ContentJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/CatalogueFile.h"
#include "app/ContentFiles.h"
#include "app/DailyFile.h"
#include "app/LevelFiles.h"
#include "app/SceneListFile.h"
#include "app/SoundsFile.h"
#include "tests/support/TempFolder.h"

namespace hf::app {
namespace {

namespace fs = std::filesystem;
using test::WriteBytes;

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

/// The problem's text, with the file's path where it says "@".
std::string WithPath(std::string what, const std::string& path) {
    if (const auto at = what.find('@'); at != std::string::npos) what.replace(at, 1, path);
    return what;
}

TEST(ContentJson, EachBadFileIsOneProblemThatSaysWhere) {
    struct Case {
        const char* label;
        std::function<void(const std::string& path)> make;
        std::string says;  // the start of the problem ("@" is the path); empty: read and parsed
        JsonTop top = JsonTop::Object;
    };
    const auto text = [](const std::string& bytes) {
        return [bytes](const std::string& path) { WriteBytes(path, bytes); };
    };
    const std::vector<Case> cases{
        {"a good object", text("{\"a\": 1}"), ""},
        {"missing", [](const std::string&) {}, "cannot be read at @: no such file"},
        {"a folder", [](const std::string& path) { fs::create_directory(path); },
         "cannot be read at @: a folder, not a file"},
        // Opened, a pipe with no writer would wait for ever.
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "cannot be read at @: not a plain file"},
        {"one byte over the limit",
         [](const std::string& path) {
             WriteBytes(path, "{}");
             fs::resize_file(path, kMaxContentFileBytes + 1);
         },
         "too large: 1048577 bytes, more than the 1048576 a content file may have"},
        {"at the limit", text("{" + std::string(kMaxContentFileBytes - 2, ' ') + "}"), ""},
        {"empty", text(""), "not valid JSON at line 1, column 1: "},
        {"only white space", text("  \n "), "not valid JSON at line 2, column 2: "},
        // The parser alone would stop at the NUL and take the object before it.
        {"a NUL byte after an object", text(std::string("{}\n \0{", 6)),
         "not valid JSON at line 2, column 2: a NUL byte"},
        {"ill-formed UTF-8 in a text", text("{\"a\": \"\xff\"}"),
         "not valid JSON at line 1, column 8: "},
        {"ill-formed UTF-8 outside a text", text("{\xc3\x28}"),
         "not valid JSON at line 1, column 2: "},
        {"a number no double holds", text("{\"a\": [1,\n 1e400]}"),
         "not valid JSON at line 2, column 6: number overflow parsing '1e400'"},
        {"a trailing comma", text("{\"a\": 1,}"), "not valid JSON at line 1, column 9: "},
        {"a list where an object belongs", text("[1]"), "not a JSON object"},
        {"a list where anything goes", text("[1]"), "", JsonTop::Any},
        {"nested to the limit", text(Nested(kMaxContentDepth)), "", JsonTop::Any},
        {"nested one past the limit", text(Nested(kMaxContentDepth + 1)),
         "nested deeper than 32 levels", JsonTop::Any},
        // Deep enough that copying or printing the document would overflow the stack.
        {"nested far too deep", text(Nested(400000)), "nested deeper than 32 levels", JsonTop::Any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const test::TempFolder dir;
        const std::string path = dir.File("x.json");
        c.make(path);
        ContentProblems problems;
        const std::optional<nlohmann::json> doc =
            ReadContentJson(path, "levels/x.json", problems, c.top);
        if (c.says.empty()) {
            EXPECT_TRUE(doc.has_value());
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        EXPECT_FALSE(doc.has_value());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "levels/x.json");
        EXPECT_EQ(problems[0].field, "(file)");
        EXPECT_EQ(problems[0].what.rfind(WithPath(c.says, path), 0), 0u) << problems[0].what;
        // The line is printed to a terminal or a log: none of the file's own bytes get in.
        for (char ch : problems[0].what) EXPECT_TRUE(ch >= ' ' && ch <= '~') << problems[0].what;
    }
}

TEST(ContentJson, EveryReaderNamesItsOwnFile) {
    struct Reader {
        std::string file;  // inside the content folder
        std::function<ContentProblems(const fs::path& dir)> read;
    };
    const std::vector<Reader> readers{
        {"scenes.json",
         [](const fs::path& dir) {
             return ReadSceneListFile((dir / "scenes.json").string()).problems;
         }},
        {"catalogue.json",
         [](const fs::path& dir) {
             return ReadCatalogueFile((dir / "catalogue.json").string()).problems;
         }},
        {"daily.json",
         [](const fs::path& dir) {
             return ReadDailyFile((dir / "daily.json").string(), nullptr).problems;
         }},
        {"sounds.json",
         [](const fs::path& dir) {
             return ReadSoundsFile((dir / "sounds.json").string()).problems;
         }},
        {"levels/Level_2.json",
         [](const fs::path& dir) {
             return ReadLevelFile(dir.string(), SceneInfo{1, "Level_2", "level"}).problems;
         }},
        // A file no reader knows is still parsed when the folder is checked.
        {"extra.json",
         [](const fs::path& dir) {
             ContentProblems mine;
             for (const ContentProblem& p : ValidateContentDir(dir.string())) {
                 if (p.file == "extra.json") mine.push_back(p);
             }
             return mine;
         }},
    };
    struct Breakage {
        const char* label;
        std::function<void(const std::string& path)> make;
        std::string says;
    };
    const std::vector<Breakage> breakages{
        {"a folder", [](const std::string& path) { fs::create_directory(path); },
         "cannot be read at @: a folder, not a file"},
        {"a NUL byte", [](const std::string& path) { WriteBytes(path, std::string("{\0}", 3)); },
         "not valid JSON at line 1, column 2: a NUL byte"},
    };
    for (const Reader& reader : readers) {
        for (const Breakage& b : breakages) {
            SCOPED_TRACE(reader.file + " as " + b.label);
            const test::TempFolder dir;
            fs::create_directory(dir.path() / kLevelFolderName);
            const std::string path = (dir.path() / reader.file).string();
            b.make(path);
            const ContentProblems problems = reader.read(dir.path());
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].file, reader.file);
            EXPECT_EQ(problems[0].field, "(file)");
            EXPECT_EQ(problems[0].what, WithPath(b.says, path));
        }
    }
}

}  // namespace
}  // namespace hf::app
