// scripts/check-format on files beside a copy of the committed .clang-format: it fails exactly
// when a file differs from the house style and lists only the files that do.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/store/TempFolder.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunCheckFormat(const std::vector<fs::path>& files) {
    const std::string root = std::string(HOLDFIRE_CONTENT_DIR) + "/..";
    std::string command = "'" + root + "/scripts/check-format'";
    for (const fs::path& f : files) command += " '" + f.string() + "'";
    command += " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

TEST(CheckFormat, FailsOnAFileOffTheHouseStyleAndListsOnlyThatFile) {
    test::TempFolder dir;
    fs::copy_file(std::string(HOLDFIRE_CONTENT_DIR) + "/../.clang-format",
                  dir.path() / ".clang-format");
    const fs::path good = dir.path() / "Good.cpp";
    const fs::path bad = dir.path() / "Bad.cpp";
    std::ofstream(good)
        << "namespace hf {\n\nint Twice(int x) { return 2 * x; }\n\n}  // namespace hf\n";
    // Two-space indentation where the house style has four.
    std::ofstream(bad)
        << "namespace hf {\n\nint Twice(int x) {\n  int y = 2 * x;\n  return y;\n}\n\n"
           "}  // namespace hf\n";

    RunResult clean = RunCheckFormat({good});
    EXPECT_EQ(clean.status, 0) << clean.output;

    RunResult mixed = RunCheckFormat({good, bad});
    EXPECT_EQ(mixed.status, 1) << mixed.output;
    EXPECT_NE(mixed.output.find("  " + bad.string() + "\n"), std::string::npos) << mixed.output;
    EXPECT_EQ(mixed.output.find(good.string()), std::string::npos) << mixed.output;
}

}  // namespace
}  // namespace hf
