// The Makefile's entry points, read through `make -n` (nothing is built or run): what a fresh
// clone's `make play` and `make sim` do before the game starts, and what `make help` says of them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace hf {
namespace {

std::vector<std::string> DryRun(const std::string& target, const std::string& build) {
    const std::string command = "make -n -s -C '" + std::string(HOLDFIRE_CONTENT_DIR) + "/..' " +
                                target + " 'BUILD=" + build + "' 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MakefileTest, PlayAndSimBuildOnlyTheGameBeforeTheyStartIt) {
    // A folder with no build in it: what a fresh clone would do.
    test::TempFolder fresh;
    const std::string build = (fresh.path() / "build").string();
    struct Case {
        std::string target;
        std::string runs;  // the command that starts the game
    };
    for (const Case& c : {Case{"play", build + "/holdfire play"},
                          Case{"sim", build + "/holdfire sim --bot steady --levels"}}) {
        const std::vector<std::string> lines = DryRun(c.target, build);
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        bool built = false;
        bool started = false;
        for (const std::string& line : lines) {
            if (Has(line, "cmake --build")) {
                EXPECT_FALSE(started) << c.target << ": builds after the game starts\n" << all;
                EXPECT_TRUE(Has(line, "--target holdfire"))
                    << c.target << ": builds more than the game\n"
                    << all;
                built = true;
            }
            if (line.rfind(c.runs, 0) == 0) started = true;
        }
        EXPECT_TRUE(built) << c.target << "\n" << all;
        EXPECT_TRUE(started) << c.target << ": expected a line starting " << c.runs << "\n" << all;
    }
}

TEST(MakefileTest, HelpSaysWhatSimRuns) {
    std::string simLine;
    for (const std::string& line : DryRun("help", "build")) {
        if (Has(line, "make sim")) simLine = line;
    }
    EXPECT_TRUE(Has(simLine, "steady bot")) << simLine;
}

}  // namespace
}  // namespace hf
