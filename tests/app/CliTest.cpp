// The `holdfire` command, run as a child process exactly as a user or a script runs it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include <sqlite3.h>

#include "platform/store/SaveLock.h"
#include "tests/app/RunHoldfire.h"
#include "tests/support/TempFolder.h"

namespace hf::test {
namespace {

namespace fs = std::filesystem;

// Runs the built command with an argument list and, where needed, a changed environment, then
// checks its exit code, stdout and stderr. Code 0 goes with finished work and 2 with a refusal,
// whose reason is looked for on stderr. Tests that name a save keep it in a folder of their own
// and inspect it afterwards through a second `prefs` run, StoredKeys or its raw bytes, so they can
// run in any order. KillAfterFirstLine starts its process by hand because it has to kill it
// midway.
TEST(CliTest, HelpWorksForEveryCommand) {
    const std::vector<std::vector<std::string>> cases{
        {"--help"},
        {"sim", "--help"},
        {"prefs", "-h"},
        {"scenes", "--help"},
        {"validate", "--help"},
        {"play", "--help"},
        // --help wins even after other options, before any work is done.
        {"sim", "--frames", "5", "--help"},
    };
    for (const auto& args : cases) {
        ProcessResult r = RunHoldfire(args);
        EXPECT_EQ(r.exitCode, 0) << args[0] << ' ' << r.err;
        // Help that was asked for goes to stdout; the usage text for a bare `holdfire` is expected
        // on stderr with code 2 in the next test.
        EXPECT_NE(r.out.find("usage: holdfire"), std::string::npos) << args[0];
    }
}

TEST(CliTest, UsageErrorsExitTwoWithOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Many values sit just past a limit: 2147483648 is one more than a signed 32-bit integer
    // holds, twenty nines overflow 64 bits, scene 159 follows the last build index, 158, and
    // February has no 30th. Others are malformed: `12x` has trailing text, `=5` has no key and
    // `\q` is no accepted escape.
    const std::vector<Case> cases{
        {{}, "usage: holdfire"},
        {{"frobnicate"}, "'frobnicate'"},
        {{"--frobnicate"}, "'--frobnicate'"},
        {{"sim", "--bogus"}, "'--bogus'"},
        {{"sim", "--frames"}, "--frames needs a value"},
        {{"sim", "--frames", "-1"}, "for --frames"},
        {{"sim", "--frames", "12x"}, "for --frames"},
        {{"sim", "--frames=99999999999999999999"}, "for --frames"},
        {{"sim", "--seconds", "nan"}, "for --seconds"},
        {{"sim", "--seconds", "inf"}, "for --seconds"},
        {{"sim", "--seed", "-4"}, "for --seed"},
        {{"sim", "--start-time", "2026-02-30T10:00:00"}, "for --start-time"},
        {{"sim", "--start-time", "tomorrow"}, "for --start-time"},
        {{"sim", "--scene", "NoSuchScene"}, "for --scene"},
        {{"sim", "--scene", "159"}, "for --scene"},
        {{"sim", "--quiet=yes"}, "--quiet takes no value"},
        {{"sim", "--frames", "10", "--seconds", "1"}, "--frames and --seconds"},
        {{"sim", "--stall-frames", "0", "--levels", "2"}, "for --stall-frames"},
        {{"sim", "--frames", "10", "--stall-frames", "60"}, "--stall-frames needs --levels"},
        {{"prefs", "--set", "novalue"}, "for --set"},
        {{"prefs", "--set", "=5"}, "for --set"},
        {{"prefs", "--set", "k=2147483648"}, "for --set"},
        {{"prefs", "--set", "k=\"bad\\q\""}, "for --set"},
        {{"scenes", "extra"}, "'extra'"},
        {{"validate", "--nope"}, "'--nope'"},
    };
    for (const Case& c : cases) {
        ProcessResult r = RunHoldfire(c.args);
        // `back()` on an empty vector is undefined, so the case without arguments gets a label of
        // its own.
        std::string shown = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(r.exitCode, 2) << shown << ": " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << ": " << r.err;
        // The bare command prints its usage, which may take several lines, so the one-line rule is
        // checked for the other cases.
        if (!c.args.empty()) {
            EXPECT_EQ(Lines(r.err).size(), 1u) << shown << ": " << r.err;
        }
    }
}

TEST(CliTest, ScenesListsTheBuildOrder) {
    ProcessResult r = RunHoldfire({"scenes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    // Indices 0 to 158 make 159 lines; the ASSERT keeps the lookups below within the list.
    ASSERT_EQ(lines.size(), 159u);
    // The samples sit mostly where the naming or the kind changes. A build index is not a level
    // number: index 2 is `Level_2`, while `LEVEL2` is at 5. Bosses fill 121 to 151 and the seven
    // daily scenes 152 to 158.
    const std::vector<std::pair<std::size_t, std::string>> expected{
        {0, "0 Loader loader"},
        {1, "1 LEVEL1 level"},
        {2, "2 Level_2 level"},
        {5, "5 LEVEL2 level"},
        {113, "113 LEVEL29 level"},
        {117, "117 Level_117 level"},
        {120, "120 Level_120 level"},
        {121, "121 NewBossLevel0 boss"},
        {151, "151 NewBossLevel30 boss"},
        {152, "152 DailyQuest_Sunday daily"},
        {158, "158 DailyQuest_Saturday daily"},
    };
    for (const auto& [index, line] : expected) EXPECT_EQ(lines[index], line);
}

TEST(CliTest, PrefsEditsInOrderSavesAndListsSorted) {
    TempFolder folder;
    const std::string save = folder.File("save.db");
    // The order of the options matters: `alpha` is set and then deleted, so it is gone, and
    // `level` ends as 13, not 12. Deleting a key that was never stored is no error.
    ProcessResult edit =
        RunHoldfire({"prefs", "--save", save, "--set", "zeta=-3", "--set", "level=12", "--set",
                     "alpha=1", "--set", "name=\"Bob \\\"B\\\" = x\"", "--delete", "alpha", "--set",
                     "level=13", "--delete", "never-stored"});
    ASSERT_EQ(edit.exitCode, 0) << edit.err;
    // Text is listed in quotes with its inner quotes escaped, and numbers are bare, so the two
    // types stay distinct. The `=` inside the name belongs to the value; the first one ends the
    // key.
    const std::string expected = "level=13\nname=\"Bob \\\"B\\\" = x\"\nzeta=-3\n";
    EXPECT_EQ(edit.out, expected);

    // A later run sees exactly what was saved.
    ProcessResult list = RunHoldfire({"prefs", "--save", save});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, expected);

    // A bad word anywhere rejects the whole run before the save is touched.
    ProcessResult bad = RunHoldfire({"prefs", "--save", save, "--delete", "level", "--set", "x"});
    EXPECT_EQ(bad.exitCode, 2);
    // `level=13` is still listed although its `--delete` came before the bad `--set x`: edits are
    // not applied one at a time as the words are read.
    EXPECT_EQ(RunHoldfire({"prefs", "--save", save}).out, expected);
}

TEST(CliTest, ADatabaseOfSomethingElseIsRefusedAndLeftUntouched) {
    TempFolder folder;
    const std::string save = folder.File("notes.db");
    // The file is made with SQLite itself, so it is a valid database and the refusal has to come
    // from what it holds, not from its format.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hi');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are taken, so the runs below meet a finished file that no connection
    // of the test holds open.
    sqlite3_close(raw);
    const std::string original = ReadBytes(save);

    const std::vector<std::vector<std::string>> runs = {
        {"prefs", "--save", save},
        {"prefs", "--save", save, "--set", "level=40"},
        {"sim", "--frames", "5", "--quiet", "--save", save},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0] + " " + args.back());
        ProcessResult r = RunHoldfire(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("not a save of this game"), std::string::npos) << r.err;
        // Comparing raw bytes also catches a change that no query would show, such as one in the
        // database header.
        EXPECT_EQ(ReadBytes(save), original);
        // SQLite keeps its write-ahead log in a `-wal` file beside the database; one left here
        // would mean a run had gone further than looking.
        EXPECT_FALSE(fs::exists(save + "-wal"));
    }
}

TEST(CliTest, ASaveNamedOnTheCommandLineIsUsedOrRefusedNeverMadeUp) {
    TempFolder folder;
    const fs::path missingFolder = folder.path() / "no-such-folder";
    const std::string inMissing = (missingFolder / "x.db").string();
    const std::string missingFile = folder.File("typo.db");
    // A folder where the file should be: it exists but no save can be opened there.
    const std::string aFolder = folder.File("a-folder");
    fs::create_directories(aFolder);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;  // part of what the command printed on stderr
    };
    // Reading and editing part ways on a missing file: a plain `prefs` refuses it, while an edit
    // may create it, as the end of this test shows. A missing parent folder is refused for both.
    const std::vector<Case> cases{
        {{"sim", "--frames", "1", "--quiet", "--save", inMissing}, 2, "does not exist"},
        {{"prefs", "--save", inMissing}, 2, "does not exist"},
        {{"prefs", "--save", inMissing, "--set", "level=3"}, 2, "does not exist"},
        {{"prefs", "--save", missingFile}, 2, "there is no save at " + missingFile},
        {{"sim", "--frames", "1", "--quiet", "--save", aFolder}, 2, "cannot open the save"},
        {{"prefs", "--save", aFolder}, 2, "cannot open the save"},
        {{"prefs", "--save", aFolder, "--set", "level=3"}, 2, "nothing was changed"},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        ProcessResult r = RunHoldfire(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << label << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << label << ": " << r.err;
    }
    // Checked after all the refusals and before the edit below, which creates `missingFile` on
    // purpose.
    EXPECT_FALSE(fs::exists(missingFolder));
    EXPECT_FALSE(fs::exists(missingFile));
    EXPECT_TRUE(fs::is_empty(aFolder));

    // Editing a missing file in a folder that is there makes the save, and says so.
    ProcessResult made = RunHoldfire({"prefs", "--save", missingFile, "--set", "level=3"});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.err.find("made a new save at " + missingFile), std::string::npos) << made.err;
    EXPECT_EQ(StoredKeys(missingFile)["level"], "3");
}

TEST(CliTest, ASaveInUseByAnotherRunIsRefusedWithItsPid) {
    TempFolder folder;
    const std::string save = folder.File("holdfire.db");
    // The save has to exist first, so that the refusals below come from the lock and not from a
    // missing file.
    ASSERT_EQ(RunHoldfire({"prefs", "--save", save, "--set", "level=31"}).exitCode, 0);
    const std::string original = ReadBytes(save);
    // The test process plays the other run by holding the lock itself, which is why the pid
    // expected in the message is its own.
    std::optional<SaveLock> held = SaveLock::Acquire(save);
    ASSERT_EQ(held->state(), SaveLock::State::Held);

    const std::string pid = "pid " + std::to_string(getpid());
    // Listing is refused as well as writing, so the lock covers readers too.
    const std::vector<std::vector<std::string>> runs = {
        {"prefs", "--save", save},
        {"prefs", "--save", save, "--set", "level=40"},
        {"sim", "--levels", "2", "--bot", "steady", "--quiet", "--save", save},
        {"play", "--save", save, "--frames", "1"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0] + " " + args.back());
        // A display is named so that play gets as far as the save; it must stop before a window.
        ProcessResult r = RunHoldfire(args, {{"DISPLAY", ":no-such-display"}});
        EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("in use by another run (" + pid + ")"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(save), original);
    }

    // Letting go of the lock must be enough for the next edit to succeed, which shows that the
    // refusals left nothing behind that blocks the save.
    held.reset();
    ProcessResult after = RunHoldfire({"prefs", "--save", save, "--set", "level=40"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(StoredKeys(save)["level"], "40");
}

TEST(CliTest, SimRunsTheLoaderIntoTheFirstLevelAndSummarises) {
    // TMPDIR points into a folder of the test's own, so the emptiness check at the end sees this
    // run's leftovers and nobody else's. At 60 frames a game second, 600 frames come to about 10
    // seconds, well past the loader's wait.
    TempFolder tmp;
    ProcessResult r =
        RunHoldfire({"sim", "--frames", "600", "--quiet"}, {{"TMPDIR", tmp.path().string()}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With `--quiet` the summary is the sole line. The ASSERT protects the `[0]` below.
    ASSERT_EQ(Lines(r.out).size(), 1u) << r.out;
    // The loader waits 2.5 game seconds and opens build index 1 on a fresh save.
    EXPECT_TRUE(std::regex_match(
        Lines(r.out)[0],
        std::regex(R"(sim: scene 1 "LEVEL1" \(level\), 600 frames, [0-9]+\.[0-9]{3} game s, )"
                   R"([0-9]+\.[0-9] wall ms)")))
        << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The throwaway save is gone at exit.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

/// Starts `holdfire` with TMPDIR=`tmpDir`, waits for its first line of output and kills it.
void KillAfterFirstLine(const std::vector<std::string>& args, const std::string& tmpDir) {
    // `exec` replaces the shell, so the forked pid becomes that of `holdfire` and the kill reaches
    // it rather than a shell around it. The words are wrapped in single quotes, so neither
    // `tmpDir` nor an argument may contain one.
    std::string command = "TMPDIR='" + tmpDir + "' exec '" + std::string(HOLDFIRE_BINARY) + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    int out[2];
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's stdout becomes the pipe's write end. Both original descriptors can then be
        // closed, as descriptor 1 keeps the pipe open.
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if `execl` fails. `_exit` skips the exit handlers and unflushed buffers
        // copied from the test process, which would otherwise run or print twice.
        _exit(127);
    }
    // The parent must drop its own write end: with it open, a child that died before printing a
    // newline would never produce end of file, and the loop below would hang.
    close(out[1]);
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
    }
    // SIGKILL cannot be caught, so no clean-up code in the child gets to run.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child and makes sure it is gone before the caller looks at its folders.
    waitpid(child, &status, 0);
    close(out[0]);
}

TEST(CliTest, AKilledSimLeavesNoTemporaryFolder) {
    // Two folders, so that the named save does not count as a leftover in the one used for TMPDIR.
    TempFolder tmp;
    TempFolder saves;
    const std::string save = saves.File("save.db");
    // One run uses a throwaway save and the other a named one. A thousand levels keep the run busy
    // long enough for the kill to land midway.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sim", "--levels", "1000", "--bot", "steady", "--quiet"},
          std::vector<std::string>{"sim", "--levels", "1000", "--bot", "steady", "--quiet",
                                   "--save", save}}) {
        KillAfterFirstLine(args, tmp.path().string());
        // The argument count tells the runs apart in a failure: 6 without `--save`, 8 with it.
        EXPECT_TRUE(fs::is_empty(tmp.path())) << args.size();
    }
    // The named save holds what was played before the kill.
    EXPECT_EQ(StoredKeys(save).count("BossLevelControl"), 1u);
}

TEST(CliTest, SimHonoursSceneSecondsAndSave) {
    TempFolder folder;
    const std::string save = folder.File("save.db");
    // Two game seconds are not enough for the loader's wait.
    ProcessResult early =
        RunHoldfire({"sim", "--scene", "Loader", "--seconds", "2", "--quiet", "--save", save});
    ASSERT_EQ(early.exitCode, 0) << early.err;
    // Two seconds at 60 frames each give the 120 frames, and the scene is still the loader because
    // its wait is 2.5 seconds.
    EXPECT_NE(early.out.find("sim: scene 0 \"Loader\" (loader), 120 frames, 2.000 game s"),
              std::string::npos)
        << early.out;
    // The start-up keys reached the named save file.
    ProcessResult keys = RunHoldfire({"prefs", "--save", save});
    // The newline in the searched text ends the value, so `BossLevelControl=10` would not pass.
    EXPECT_NE(keys.out.find("BossLevelControl=1\n"), std::string::npos) << keys.out;

    // `--scene` takes a build index as well as a name; 152 is the first daily scene in the list
    // that `scenes` prints.
    ProcessResult byIndex = RunHoldfire({"sim", "--scene", "152", "--frames", "3", "--quiet"});
    ASSERT_EQ(byIndex.exitCode, 0) << byIndex.err;
    EXPECT_NE(byIndex.out.find("sim: scene 152 \"DailyQuest_Sunday\" (daily), 3 frames"),
              std::string::npos)
        << byIndex.out;
}

TEST(CliTest, PlayWithoutADisplayPointsToSim) {
    // Both the X11 and the Wayland variable are taken care of, since a desktop session running the
    // tests could pass either on to the child.
    ProcessResult r =
        RunHoldfire({"play"}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("needs a display"), std::string::npos) << r.err;
    // The message also has to name the command that works without a display.
    EXPECT_NE(r.err.find("holdfire sim"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hf::test
