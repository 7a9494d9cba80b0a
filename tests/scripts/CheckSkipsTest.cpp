// scripts/check-skips with a stand-in test binary that reports a chosen result: a skip passes
// only when the list names it with a reason, and a failing binary fails the check whatever the
// list says.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunScript.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

TEST(CheckSkips, AnUnlistedSkipOrAFailingRunFailsAndAListedSkipPasses) {
    struct Case {
        const char* what;
        const char* list;
        int binaryExit;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"listed with its reason", "Screens.Draws  needs a GL context\n", 0, 0, "1 listed"},
        {"not listed", "# nothing\n", 0, 1, "Screens.Draws skipped"},
        {"listed without a reason", "Screens.Draws\n", 0, 1, "want 'Suite.Name  reason'"},
        {"a failing run", "Screens.Draws  needs a GL context\n", 1, 1, "tests failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const fs::path binary = dir.path() / "fake_tests";
        // Writes a gtest JSON report with one run test and one skipped test.
        std::ofstream(binary) << "#!/bin/sh\n"
                                 "for a in \"$@\"; do case \"$a\" in --gtest_output=json:*) "
                                 "out=\"${a#--gtest_output=json:}\";; esac; done\n"
                                 "cat >\"$out\" <<'J'\n"
                                 "{\"testsuites\": [{\"name\": \"Screens\", \"testsuite\": ["
                                 "{\"name\": \"Runs\", \"result\": \"COMPLETED\"},"
                                 "{\"name\": \"Draws\", \"result\": \"SKIPPED\"}]}]}\n"
                                 "J\n"
                                 "exit "
                              << c.binaryExit << "\n";
        fs::permissions(binary, fs::perms::owner_all);
        const fs::path list = dir.path() / "skips.txt";
        std::ofstream(list) << c.list;
        const test::ScriptResult r =
            test::RunScript("check-skips", {"--skips", list.string(), binary.string()});
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace hf
