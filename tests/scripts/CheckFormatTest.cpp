// scripts/check-format on files beside a copy of the committed .clang-format: it fails exactly
// when a file differs from the house style and lists only the files that do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunScript.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

test::ScriptResult RunCheckFormat(const std::vector<fs::path>& files) {
    std::vector<std::string> args;
    for (const fs::path& f : files) args.push_back(f.string());
    return test::RunScript("check-format", args);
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

    test::ScriptResult clean = RunCheckFormat({good});
    EXPECT_EQ(clean.status, 0) << clean.output;

    test::ScriptResult mixed = RunCheckFormat({good, bad});
    EXPECT_EQ(mixed.status, 1) << mixed.output;
    EXPECT_NE(mixed.output.find("  " + bad.string() + "\n"), std::string::npos) << mixed.output;
    EXPECT_EQ(mixed.output.find(good.string()), std::string::npos) << mixed.output;
}

}  // namespace
}  // namespace hf
