// scripts/check-layers on small made-up trees: each layer rule flags its breach with the file,
// the line and the header, and what the layers allow passes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RunScript.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

// The tree's root is the script's single argument, so the made-up tree is checked in place of the
// real sources.
test::ScriptResult RunCheckLayers(const fs::path& root) {
    return test::RunScript("check-layers", {root.string()});
}

// Parent folders are made first because an ofstream does not create them. Opening truncates, so
// writing a path twice keeps only the later text.
void Write(const fs::path& root, const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
}

// Each case lays its own files over the shared headers in an emptied folder, runs the script on
// that tree, and compares the exit status and, for a breach, the reported line. Expectations are
// non-fatal, so one failing case does not hide the ones after it.
TEST(CheckLayers, FlagsEachCrossingWithItsFileLineAndHeader) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    // Headers every case can include: a GL one in the renderer, reached through another.
    const Files base = {
        {"platform/render/GlApi.h", "#pragma once\n#include <GLES3/gl3.h>\n"},
        {"platform/render/Mesh.h", "#pragma once\n#include \"platform/render/GlApi.h\"\n"},
        {"platform/render/Bones.h", "#pragma once\n#include <array>\n"},
        {"platform/engine/World.h", "#pragma once\n#include <vector>\n"},
        {"game/flow/Keys.h", "#pragma once\n"},
        {"app/SimBot.h", "#pragma once\n#include \"game/flow/Keys.h\"\n"},
    };
    struct Case {
        const char* name;
        // Added on top of the base headers; a file with the same path as a base header would
        // replace it.
        Files files;
        /// The breach line expected; empty: the tree passes.
        std::string breach;
    };
    const std::vector<Case> cases = {
        {"what the layers allow",
         {{"game/flow/A.cpp",
           "#include \"game/flow/Keys.h\"\n#include \"platform/engine/World.h\"\n"
           "#include \"platform/render/Bones.h\"\n#include <vector>\n// #include "
           "\"app/SimBot.h\"\n"},
          {"app/WebMain.cpp",
           "#include \"game/flow/Keys.h\"\n#include <GLES3/gl3.h>\n#include "
           "<nlohmann/json.hpp>\n"}},
         ""},
        {"platform includes game",
         {{"platform/engine/World.cpp", "#include <vector>\n#include \"game/flow/Keys.h\"\n"}},
         "platform/engine/World.cpp:2: includes game/flow/Keys.h: platform/ must not include "
         "game/"},
        {"platform includes app",
         {{"platform/web/WebMain.cpp", "  #  include \"app/SimBot.h\"\n"}},
         "platform/web/WebMain.cpp:1: includes app/SimBot.h: platform/ must not include app/"},
        {"game includes app",
         {{"game/flow/A.h", "#pragma once\n#include \"app/SimBot.h\"\n"}},
         "game/flow/A.h:2: includes app/SimBot.h: game/ must not include app/"},
        {"game includes GLFW",
         {{"game/flow/A.cpp", "#include <GLFW/glfw3.h>\n"}},
         "game/flow/A.cpp:1: includes GLFW/glfw3.h: game/ must not include GL and GLFW headers"},
        {"game includes SQLite",
         {{"game/flow/A.cpp", "#include <sqlite3.h>\n"}},
         "game/flow/A.cpp:1: includes sqlite3.h: game/ must not include SQLite headers"},
        {"game includes JSON",
         {{"game/flow/A.cpp", "#include <nlohmann/json.hpp>\n"}},
         "game/flow/A.cpp:1: includes nlohmann/json.hpp: game/ must not include JSON headers"},
        {"core includes the engine",
         {{"platform/core/Log.cpp",
           "#include \"platform/core/Log.h\"\n#include <glm/glm.hpp>\n"
           "#include \"platform/engine/World.h\"\n"}},
         "platform/core/Log.cpp:3: includes platform/engine/World.h: platform/core/ includes only "
         "the standard library, GLM and itself"},
        {"game reaches GL through platform headers",
         {{"game/presentation/A.cpp", "#include \"platform/render/Mesh.h\"\n"}},
         "game/presentation/A.cpp:1: includes platform/render/Mesh.h: game/ must not include GL "
         "and GLFW headers (through platform/render/Mesh.h -> platform/render/GlApi.h -> "
         "GLES3/gl3.h)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes running side by side out of each other's trees.
        // Cases within one process reuse the same folder.
        const fs::path root =
            fs::path(::testing::TempDir()) / ("CheckLayersTest-" + std::to_string(getpid()));
        // Clears whatever an interrupted run left under the same name, since a stray file could
        // add a breach of its own.
        fs::remove_all(root);
        for (const auto& [path, text] : base) Write(root, path, text);
        for (const auto& [path, text] : c.files) Write(root, path, text);
        const test::ScriptResult run = RunCheckLayers(root);
        if (c.breach.empty()) {
            EXPECT_EQ(run.status, 0) << run.output;
        } else {
            EXPECT_EQ(run.status, 1) << run.output;
            // The prefix and the closing newline pin the message's end, so extra text after the
            // expected breach fails the case; other lines in the output are tolerated.
            EXPECT_NE(run.output.find("check-layers: " + c.breach + "\n"), std::string::npos)
                << run.output;
        }
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace hf
