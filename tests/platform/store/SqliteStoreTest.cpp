// The SQLite save beyond the plain contract: writes that survive a killed process, damaged
// files moved aside without losing a byte, and failing disks that never lose a value in play.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <vector>

#include <sqlite3.h>

#include <functional>
#include <limits>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/ReportingChild.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

/// A save holding enough entries to span many database pages, synced to its main file.
std::string ManyPageSave(const std::string& path) {
    {
        // The values alone come to 400 times 200, or 80,000 bytes, so cutting the file in half
        // removes whole pages and not just a tail. The inner scope closes the store before the
        // file is read back.
        auto store = SqliteStore::Open(path);
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
        store->Save();
    }
    return test::ReadBytes(path);
}

// The child writes and reports in an endless loop until it is killed. A number that arrived
// through the pipe is a promise that its write had finished, so each such number must be found in
// the save afterwards.
TEST(SqliteStore, EveryReportedWriteSurvivesAKilledProcess) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    const test::ReportingChild child = test::ForkReporting([&](int reports) {
        auto store = SqliteStore::Open(path);
        for (std::int32_t i = 1;; ++i) {
            // Both writes return before the report goes out. Reporting first would let the parent
            // hear of a value that the kill then prevented.
            store->SetInt("counter", i);
            store->SetInt("k" + std::to_string(i), i);
            // A four-byte write to a pipe is atomic, so the parent does not see half a number. If
            // the pipe fails the child exits with 3, which the WIFSIGNALED check in the parent
            // then catches.
            if (write(reports, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    });
    ASSERT_GE(child.pid, 0);
    std::vector<std::int32_t> reported;
    std::int32_t value = 0;
    while (reported.size() < 300 &&
           read(child.reports, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        reported.push_back(value);
    }
    // The kill comes before the pipe is drained. Once the child is dead and ForkReporting has
    // closed the parent's copy of the write end, read returns 0 after the last report; with a
    // living writer the second loop would go on.
    const int status = test::KillAndReap(child.pid);
    // Whatever the child reported before it died counts too.
    while (read(child.reports, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported.push_back(value);
    close(child.reports);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
    ASSERT_GE(reported.size(), 300u);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Not an exact match: the child may have died after storing a counter but before reporting it,
    // so the file can be ahead of the last report.
    EXPECT_GE(store->GetInt("counter"), reported.back());
    for (std::int32_t i : reported) {
        ASSERT_EQ(store->GetInt("k" + std::to_string(i)), i)
            << "write " << i << " was reported but lost";
    }
}

struct DamageCase {
    const char* name;
    // Builds the damaged contents. It gets the path so that a case can first write a real save
    // there and then spoil a copy of its bytes.
    std::function<std::string(const std::string& path)> bytes;
    bool withLog;  // a -wal file lies beside the damaged save and must travel with it
};

// Each row must end the same way: the damaged bytes lie unchanged under a new name, one error is
// logged, and an empty store that can be written to takes the old path.
TEST(SqliteStore, DamagedSaveIsMovedAsideWithItsBytesAndAFreshSaveStarts) {
    const DamageCase cases[] = {
        {"truncated",
         [](const std::string& p) {
             auto b = ManyPageSave(p);
             return b.substr(0, b.size() / 2);
         },
         false},
        {"header only", [](const std::string& p) { return ManyPageSave(p).substr(0, 100); }, false},
        {"shorter than a header",
         [](const std::string& p) { return ManyPageSave(p).substr(0, 40); }, false},
        {"garbage",
         [](const std::string&) {
             std::string b(8192, '\0');
             // A fixed pattern instead of random bytes, so a failure can be repeated: index 0
             // gives 0, and index 1 gives 7919 >> 3 = 989, whose low byte is 0xDD.
             for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 7919u) >> 3);
             return b;
         },
         false},
        {"database header then garbage",
         [](const std::string&) {
             // The explicit length of 16 keeps the NUL that ends the SQLite header; without it the
             // string would stop at 15 characters. With the 8176 filler bytes the file is 8192
             // bytes long.
             return std::string("SQLite format 3\0", 16) + std::string(8176, '\x5a');
         },
         true},
        {"an empty file beside a log", [](const std::string&) { return std::string(); }, true},
        {"a key out of order (passes the quick check)",
         [](const std::string& p) {
             {
                 // Keys sort by byte value, capitals first: Coin, SaveLevel, level. Renaming the
                 // first to "zoin" in place breaks that order while the page structure stays
                 // intact, so a check of the structure alone does not notice.
                 auto store = SqliteStore::Open(p);
                 store->SetInt("Coin", 1200);
                 store->SetInt("level", 31);
                 store->SetInt("SaveLevel", 31);
             }
             std::string b = test::ReadBytes(p);
             const std::size_t at = b.find("Coin");
             if (at != std::string::npos) b[at] = 'z';  // now sorts after "level"
             return b;
         },
         false},
        {"a text file", [](const std::string&) { return std::string("level=12\nCoin=9000\n"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string path = folder.File("holdfire.db");
        const std::string original = c.bytes(path);
        // Building the bytes may have left a log or shared-memory file behind. They are removed so
        // that SQLite cannot repair the damage from them, and so that the log in the withLog cases
        // is exactly the one written below.
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        test::WriteBytes(path, original);
        if (c.withLog) test::WriteBytes(path + "-wal", "log bytes");

        LogCapture log;
        auto store = SqliteStore::Open(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.lines().size(), 1u) << "one line and nothing else";
        const std::string moved = store->movedAsidePath();
        // The dots of the path are escaped so that they match literally, and the suffix is a UTC
        // time stamp to the second, such as .corrupt-20260105T120000Z.
        EXPECT_TRUE(std::regex_match(
            moved, std::regex(std::regex_replace(path, std::regex(R"([.])"), R"(\.)") +
                              R"(\.corrupt-\d{8}T\d{6}Z)")))
            << moved;
        EXPECT_EQ(test::ReadBytes(moved), original) << "the player's bytes are kept as they were";
        if (c.withLog) {
            EXPECT_EQ(test::ReadBytes(moved + "-wal"), "log bytes");
        }

        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("level", 3);
        // Closing the store first makes the reopening below read the value from the file. The log
        // is cleared as well, so its error count covers that second opening alone.
        store.reset();
        log.Clear();
        auto reopened = SqliteStore::Open(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(reopened->GetInt("level"), 3);
        // Using and reopening the fresh save must not touch the file that was moved aside.
        EXPECT_EQ(test::ReadBytes(moved), original);
    }
}

TEST(SqliteStore, SecondDamageInTheSameSecondGetsItsOwnName) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    LogCapture log;
    test::WriteBytes(path, "first");
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the next bytes are written over the same path. The name is copied out in time.
    const std::string first = SqliteStore::Open(path)->movedAsidePath();
    test::WriteBytes(path, "second");
    const std::string second = SqliteStore::Open(path)->movedAsidePath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The time stamp in the name has a resolution of one second and both openings normally fall
    // within the same one, so the stamp alone cannot keep the names apart. Reusing the first name
    // would overwrite the first set of bytes.
    EXPECT_NE(first, second);
    EXPECT_EQ(test::ReadBytes(first), "first");
    EXPECT_EQ(test::ReadBytes(second), "second");
}

// Here the database holds nothing but a kv table with the wrong columns, and it is moved aside
// like a damaged save. A database that also holds other tables is treated differently: it stays
// where it is.
TEST(SqliteStore, ForeignDatabaseIsKeptAndNotReused) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    {
        // A valid database whose `kv` table is not ours.
        auto store = SqliteStore::Open(folder.File("other.db"));
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE kv (name TEXT); INSERT INTO kv VALUES ('x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are read, so the comparison is made with a finished file that no
    // connection still holds.
    sqlite3_close(raw);
    const std::string original = test::ReadBytes(path);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    ASSERT_FALSE(store->movedAsidePath().empty());
    EXPECT_EQ(test::ReadBytes(store->movedAsidePath()), original);
    store->SetInt("level", 1);
    EXPECT_EQ(store->GetInt("level"), 1);
}

TEST(SqliteStore, OddStoredValuesAreClampedOrSkippedWithOneWarning) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    // This short-lived store creates the table with the right columns and one good entry, then
    // closes. The odd rows are added behind its back through plain SQLite.
    SqliteStore::Open(path)->SetInt("seed", 1);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // The columns are key, kind, integer value and text value, with kind 0 for integers. SQLite's
    // column types are loose: 'five' stays text and 2.5 stays a real number even in an INTEGER
    // column, so such rows can really occur.
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO kv VALUES ('Coin', 0, 99999999999, NULL);"
                           "INSERT INTO kv VALUES ('level', 0, -99999999999, NULL);"
                           "INSERT INTO kv VALUES ('odd', 7, 1, 'x');"
                           "INSERT INTO kv VALUES ('OpenWeapons', 0, 'five', NULL);"
                           "INSERT INTO kv VALUES ('ChestKeys', 0, 2.5, NULL);"
                           "INSERT INTO kv VALUES ('GunId', 0, NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    // Six odd rows share a single warning, and none of them makes the whole save count as damaged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // 99999999999 lies above 2147483647 and becomes that limit; the negative value becomes
    // -2147483648. Cutting off the upper bits instead would give an unrelated number.
    EXPECT_EQ(store->GetInt("Coin"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetInt("level"), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(store->HasKey("odd"));
    // A number that is not an integer is damage; read as 0 it would pass for a real value.
    for (const char* key : {"OpenWeapons", "ChestKeys", "GunId"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        // With -7 as the default, a missing key can be told from a stored 0.
        EXPECT_EQ(store->GetInt(key, -7), -7) << key;
    }
    EXPECT_EQ(store->GetInt("seed"), 1);
}

// One table that does not belong is enough. The second case has exactly the expected kv table with
// a readable level in it, yet the accounts table beside it makes the whole file foreign: not read,
// not moved and not written.
TEST(SqliteStore, DatabaseWithOtherTablesIsNeverWrittenTo) {
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"another program's database",
         "CREATE TABLE scores (name TEXT, points INTEGER);"
         "INSERT INTO scores VALUES ('ann', 40);"},
        {"our table beside another",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
         " int_value INTEGER, text_value TEXT) WITHOUT ROWID;"
         "INSERT INTO kv VALUES ('level', 0, 12, NULL);"
         "CREATE TABLE accounts (id INTEGER PRIMARY KEY);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string path = folder.File("holdfire.db");
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        const std::string original = test::ReadBytes(path);

        LogCapture log;
        auto store = SqliteStore::Open(path);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(store->isForeign());
        EXPECT_FALSE(store->isPersistent());
        EXPECT_TRUE(store->movedAsidePath().empty());
        EXPECT_TRUE(store->Entries().empty()) << "nothing of it is read as progress";
        // The value is kept in memory for the run; Save has to accept the call without touching
        // the file.
        store->SetInt("level", 3);
        store->Save();
        EXPECT_EQ(store->GetInt("level"), 3);
        // The store is closed before the comparison, so anything written while closing would show
        // up too.
        store.reset();
        EXPECT_EQ(test::ReadBytes(path), original);
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

TEST(SqliteStore, LogOfAVanishedSaveIsReportedAndMovedAside) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    std::string orphan;
    {
        auto store = SqliteStore::Open(path);
        store->SetInt("level", 40);
        // The log is read while the store is still open, because SQLite normally folds it into the
        // main file and deletes it when the last connection closes.
        orphan = test::ReadBytes(path + "-wal");
    }
    ASSERT_FALSE(orphan.empty());
    fs::remove(path);
    // Puts the log back without its save. Its contents belong to a database that is gone, so the
    // new save must start empty and must not pick up level 40 from it.
    test::WriteBytes(path + "-wal", orphan);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("log"));
    ASSERT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->Entries().empty());
    bool kept = false;
    // The time stamp makes the exact name unknown here, so the folder is searched for a marked
    // name ending in -wal and its bytes are compared with the saved copy.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.ends_with("-wal"))
            kept = test::ReadBytes(entry.path().string()) == orphan;
    }
    EXPECT_TRUE(kept) << "the log is kept, under a name that marks it";
}

TEST(SqliteStore, ReadableSaveThatCannotBeWrittenIsLoadedAndWrittenOnceItCan) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    {
        auto store = SqliteStore::Open(path);
        store->SetInt("level", 31);
        store->SetString("name", "Bob");
    }
    // A directory with the log's name blocks SQLite from creating the log, which makes writing
    // impossible while the main file stays readable. It also works when the tests run as root,
    // where file permissions would not stop a write.
    fs::create_directory(path + "-wal");  // the log cannot be opened, the file can be read

    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("not being saved"));
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->GetInt("level"), 31) << "the player goes on from the save, not from level 1";
    EXPECT_EQ(store->GetString("name"), "Bob");

    store->SetInt("level", 32);
    // A deletion has to be remembered like a changed value. If just the new values were written
    // later, the name would return from the file.
    store->DeleteKey("name");
    store->Save();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line, not one per save";
    EXPECT_TRUE(fs::is_directory(path + "-wal"));

    // With the obstacle gone, the next Save makes the store persistent again and brings the file
    // up to date: level becomes 32 and the name disappears.
    fs::remove(path + "-wal");
    store->Save();
    EXPECT_TRUE(store->isPersistent());
    store->SetInt("Coin", 5);
    store.reset();
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetInt("level"), 32);
    EXPECT_FALSE(reopened->HasKey("name"));
    EXPECT_EQ(reopened->GetInt("Coin"), 5);
}

/// While it lives, every SQLite connection opened through the default file system counts the
/// sleeps it takes waiting for a lock (its busy handler sleeps in small steps).
class SleepCounter {
public:
    // Copies the default file system's table of functions, replaces the sleep function alone, and
    // registers the copy as the new default. Connections opened before this keep the file system
    // they have and are not counted.
    SleepCounter() {
        base_ = sqlite3_vfs_find(nullptr);
        counting_ = *base_;
        counting_.zName = "holdfire-test-sleep-counter";
        counting_.pNext = nullptr;
        // SQLite takes a plain function pointer, so the lambda cannot capture anything; that is
        // why the original file system and the count are static. Two counters alive at once would
        // share them.
        counting_.xSleep = [](sqlite3_vfs*, int micros) {
            ++sleeps_;
            // Forwards to the original with its own pointer, so the wait still happens and the
            // caller's timing is unchanged.
            return base_->xSleep(base_, micros);
        };
        sleeps_ = 0;
        sqlite3_vfs_register(&counting_, 1);
    }
    // Takes the copy out of SQLite's list before its memory goes away. Connections opened through
    // it must be closed by then, since they still point to it.
    ~SleepCounter() { sqlite3_vfs_unregister(&counting_); }
    SleepCounter(const SleepCounter&) = delete;
    SleepCounter& operator=(const SleepCounter&) = delete;
    int sleeps() const { return sleeps_; }

private:
    static inline sqlite3_vfs* base_ = nullptr;
    static inline int sleeps_ = 0;
    // SQLite keeps a pointer to this member while it is registered, which is why the class cannot
    // be copied.
    sqlite3_vfs counting_{};
};

/// The value of `key` in the file itself, read through a connection of its own; -1 when missing.
int StoredInFile(const std::string& path, const std::string& key) {
    sqlite3* raw = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // If the table is missing, no statement is prepared; the calls below then fail on the null
        // statement and the result stays -1.
        sqlite3_prepare_v2(raw, "SELECT int_value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    // Outside the if because sqlite3_open_v2 usually hands out a connection even when it fails,
    // and that must be closed too. Closing null does nothing.
    sqlite3_close(raw);
    return value;
}

// What the frame writes while the file refuses it: no wait, one line, the values readable and
// written whole (the batch in one transaction) by the retries between frames, with no Save.
TEST(SqliteStore, RefusedWritesNeverWaitAndAreWrittenWholeByTheRetriesBetweenFrames) {
    struct Fault {
        const char* name;
        std::function<void(const std::string& path)> begin;
        std::function<void(const std::string& path)> end;
        bool opensReadOnly;  // the fault is there when the store opens
    };
    // Shared by the first fault's two functions: begin opens the connection and end closes it, so
    // end must run before the next use.
    sqlite3* holder = nullptr;
    const Fault faults[] = {
        {"another program holds the write lock",
         [&](const std::string& path) {
             ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
             // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
             // Other connections can still read, but their writes find the database busy.
             ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         [&](const std::string&) {
             sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(holder);
             holder = nullptr;
         },
         false},
        {"the log cannot be opened",
         [](const std::string& path) { fs::create_directory(path + "-wal"); },
         [](const std::string& path) { fs::remove(path + "-wal"); }, true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        test::TempFolder folder;
        const std::string path = folder.File("holdfire.db");
        SqliteStore::Open(path)->SetInt("level", 31);
        // The blocked log must be in place before the store opens. The write lock is taken after
        // opening instead, so that fault meets a store that could write until then.
        if (fault.opensReadOnly) fault.begin(path);
        LogCapture log;
        // Declared before the store, so it is destroyed after it and outlives the connection that
        // uses it.
        const SleepCounter counter;  // a connection sleeps through the file system it opened with
        auto store = SqliteStore::Open(path);
        ASSERT_EQ(store->GetInt("level"), 31);
        if (!fault.opensReadOnly) fault.begin(path);

        store->SetInt("level", 32);
        {
            // The batch ends with this scope, while the fault still lasts, so both of its values
            // have to wait together for a later retry.
            KeyValueStore::Batch batch(*store);
            store->SetInt("Coin", 500);
            store->SetInt("SaveLevel", 33);
        }
        store->Save();
        // Three times the retry interval, so several retries fail during the fault. None of them
        // may sleep or add another log line.
        for (int i = 0; i < 3 * SqliteStore::kRetryFrames; ++i) store->RetryWrites();
        EXPECT_EQ(counter.sleeps(), 0) << "a write waited for the file";
        EXPECT_TRUE(store->writesFailing());
        // The two levels are added up, so the check holds whether a fault is logged as a warning
        // or as an error.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("not being saved"));
        EXPECT_EQ(store->GetInt("level"), 32);
        EXPECT_EQ(store->GetInt("Coin"), 500);

        fault.end(path);
        // Ending the fault writes nothing by itself; the file changes when a retry runs. A
        // separate connection reads it, since the store would answer 32 from memory.
        EXPECT_EQ(StoredInFile(path, "level"), 31) << "nothing reached the file yet";
        // One retry interval is enough to deliver the single value and both values of the batch.
        for (int i = 0; i < SqliteStore::kRetryFrames; ++i) store->RetryWrites();
        EXPECT_FALSE(store->writesFailing());
        EXPECT_EQ(StoredInFile(path, "level"), 32);
        EXPECT_EQ(StoredInFile(path, "Coin"), 500);
        EXPECT_EQ(StoredInFile(path, "SaveLevel"), 33);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
    }
}

/// Runs `body` in a child process whose file-size limit is zero, which stands for a disk that is
/// full from the start: files can be created but nothing can be written into them. Returns the
/// child's exit code: `body`'s result (0 when every check passed, else the number of the first
/// check that failed), 10 when the limit could not be set, -1 when the child did not exit.
int ExitCodeOnAFullDisk(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        Log::SetStderrEnabled(false);
        // Going over the file-size limit raises a signal that kills the process by default.
        // Ignored, the write fails with an error instead, as it would on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowers the soft limit alone and keeps the hard one as it was. The limit belongs to the
        // child process, so the test runner can still write files.
        limit.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        // _exit skips exit handlers and the destructors of objects copied from the parent by the
        // fork, which belong to the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so -1 keeps a crash apart from the numbered
    // checks.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SqliteStore, SaveOnAFullDiskIsLoaded) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    SqliteStore::Open(path)->SetInt("level", 31);
    const std::string original = test::ReadBytes(path);

    // The store lives inside the lambda and is closed before the child exits, so the comparison
    // below also covers what closing does. Codes 11 to 13 name the failed step: loading, the log
    // line, or keeping the new value.
    EXPECT_EQ(ExitCodeOnAFullDisk([&] {
                  LogCapture log;
                  auto store = SqliteStore::Open(path);
                  if (store->GetInt("level") != 31) return 11;
                  if (!log.Contains("not being saved")) return 12;
                  store->SetInt("level", 32);
                  store->Save();
                  return store->GetInt("level") == 32 ? 0 : 13;
              }),
              0);
    EXPECT_EQ(test::ReadBytes(path), original);
}

// SQLite creates the file on the full disk and then cannot write its first page.
TEST(SqliteStore, SaveLeftEmptyByAFullDiskIsANewSaveNotDamage) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    ASSERT_EQ(ExitCodeOnAFullDisk([&] {
                  auto store = SqliteStore::Open(path);
                  store->SetInt("level", 2);
                  store->Save();
                  return store->GetInt("level") == 2 ? 0 : 11;
              }),
              0);
    ASSERT_TRUE(fs::exists(path));
    // Guards the setup: if SQLite stopped leaving an empty file, the rest would pass without
    // testing this case.
    ASSERT_EQ(fs::file_size(path), 0u) << "the fixture no longer leaves an empty file";

    LogCapture log;
    auto store = SqliteStore::Open(path);
    // An empty file alone holds nothing to lose and counts as a new save. The same file beside a
    // log is treated as damage in the cases above, since the log may hold data.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(store->movedAsidePath().empty());
    ASSERT_TRUE(store->isPersistent());
    store->SetInt("level", 5);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("level"), 5);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << entry.path();
}

TEST(SqliteStore, UnusablePathFallsBackToMemoryAndLeavesItAlone) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    // SQLite cannot open a directory as a database. The store must go on in memory and must not
    // rename the folder as if it were a damaged save.
    fs::create_directories(path);  // a folder where the save should be
    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->movedAsidePath().empty());
    store->SetInt("level", 4);
    store->Save();
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A full disk is imitated with a file-size limit in a child process, so the limit cannot touch
// the test runner. The child's exit code names the first check that failed.
TEST(SqliteStore, FailingDiskKeepsValuesInMemoryAndWritesThemOnTheNextSave) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    constexpr int kValues = 40;
    // 40 values of 16 KiB make 640 KiB against the 64 KiB of room allowed below, so the first few
    // may fit and the later ones are refused. The failure comes in the middle of play, after
    // writes that worked.
    const std::string big(16 * 1024, 'x');

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetStderrEnabled(false);
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = SqliteStore::Open(path);
        // This write brings the log into being, so its size can be measured below, and it gives
        // the test a value stored before the trouble began.
        store->SetInt("before", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Kept so the limit can be lifted again later. A process may raise its soft limit back
        // without special rights as long as the hard one was not lowered.
        const rlimit roomy = limit;
        limit.rlim_cur = static_cast<rlim_t>(fs::file_size(path + "-wal") + 64 * 1024);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        int errors = 0;
        {
            LogCapture log;
            // The index at the end makes the values differ, so one stored under the wrong key
            // would be noticed.
            for (int i = 0; i < kValues; ++i)
                store->SetString("big" + std::to_string(i), big + std::to_string(i));
            errors = log.Count(LogLevel::Error);
        }
        if (errors != 1) _exit(11);
        for (int i = 0; i < kValues; ++i) {
            if (store->GetString("big" + std::to_string(i)) != big + std::to_string(i)) _exit(12);
        }
        if (!store->writesFailing()) _exit(14);
        if (setrlimit(RLIMIT_FSIZE, &roomy) != 0) _exit(13);
        // The disk has room again, and this one Save must write all the values that were refused.
        store->Save();
        if (store->writesFailing()) _exit(15);
        _exit(0);  // no destructor: only what Save wrote may count
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    LogCapture log;
    // Opens what the child left without a proper close, so SQLite has to recover the values from
    // the log where they had not yet reached the main file.
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(store->GetInt("before"), 1);
    for (int i = 0; i < kValues; ++i) {
        EXPECT_EQ(store->GetString("big" + std::to_string(i)), big + std::to_string(i)) << i;
    }
}

}  // namespace
}  // namespace hf
