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

/// A stand-in test binary: writes a gtest JSON report with one run test and one skipped test
/// (and `failures` failed ones), prints `stderrLine`, and exits with `exitCode`; with `once`, it
/// does so only on its first run and exits 0 after.
fs::path FakeTests(const fs::path& dir, int exitCode, const char* stderrLine = "",
                   bool once = false, int failures = 0) {
    const fs::path binary = dir / "fake_tests";
    std::ofstream(binary) << "#!/bin/sh\n"
                             "for a in \"$@\"; do case \"$a\" in --gtest_output=json:*) "
                             "out=\"${a#--gtest_output=json:}\";; esac; done\n"
                             "cat >\"$out\" <<'J'\n"
                             "{\"failures\": "
                          << failures
                          << ", \"testsuites\": [{\"name\": \"Screens\", \"testsuite\": ["
                             "{\"name\": \"Runs\", \"result\": \"COMPLETED\"},"
                             "{\"name\": \"Draws\", \"result\": \"SKIPPED\"}]}]}\n"
                             "J\n"
                          << (once ? "[ -e \"$0.ran\" ] && exit 0\ntouch \"$0.ran\"\n" : "")
                          << "echo '" << stderrLine << "' >&2\n"
                          << "exit " << exitCode << "\n";
    fs::permissions(binary, fs::perms::owner_all);
    return binary;
}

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
        const fs::path binary = FakeTests(dir.path(), c.binaryExit);
        const fs::path list = dir.path() / "skips.txt";
        std::ofstream(list) << c.list;
        const test::ScriptResult r =
            test::RunScript("check-skips", {"--skips", list.string(), binary.string()});
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The leak checker may crash on its own as a shard exits, after every test passed: that shard
// runs once more. A leak it reports, a crash that comes back, or a crash after a failed test
// still fails the check.
TEST(CheckSkips, OnlyALeakCheckerCrashAfterPassingTestsIsRunAgain) {
    constexpr const char* kCrash = "==1==LeakSanitizer has encountered a fatal error.";
    struct Case {
        const char* what;
        const char* stderrLine;
        bool once;
        int failures;
        int status;
    };
    const Case cases[] = {
        {"a crash once", kCrash, true, 0, 0},
        {"a crash every time", kCrash, false, 0, 1},
        {"a crash after a failed test", kCrash, true, 1, 1},
        {"a leak reported", "==1==ERROR: LeakSanitizer: detected memory leaks", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const fs::path binary = FakeTests(dir.path(), 1, c.stderrLine, c.once, c.failures);
        const fs::path list = dir.path() / "skips.txt";
        std::ofstream(list) << "Screens.Draws  needs a GL context\n";
        const test::ScriptResult r =
            test::RunScript("check-skips", {"--skips", list.string(), binary.string()});
        EXPECT_EQ(r.status, c.status) << r.output;
    }
}

}  // namespace
}  // namespace hf
