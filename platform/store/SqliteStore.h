#pragma once
// The native save: one SQLite file in WAL mode, with an in-memory mirror that serves every read.
//
// Durability (what a failure can lose):
// - Every SetInt / SetString / DeleteKey is its own committed transaction before it returns. The
//   commit is in the operating system's hands at once, so killing the process loses nothing.
// - Nothing waits for the file on the frame path (no busy timeout): when another program holds
//   its write lock, or the disk refuses a write, the value waits in the mirror with every later
//   write, one line is logged, and RetryWrites writes them all as one transaction once it can
//   (every kRetryFrames frames). A kill while they wait loses them, never part of a batch; closing
//   the store waits a little for the lock before giving up on them with an error line.
// - With synchronous=NORMAL a commit is not forced to the disk itself: a power cut or an
//   operating-system crash can lose the writes made since the last Save() (or since the last
//   automatic checkpoint), never more, and the file stays consistent (no half-written value).
// - A batch's writes wait in the mirror and are committed as one transaction when it ends;
//   a kill before that commit loses the whole batch, after it none of it. A Save() asked for
//   during a batch runs when the batch has been written.
// - Save() checkpoints the log into the main file and syncs both: everything written before it
//   survives a power cut.
//
// Damage: a file that is truncated, not a database, holds a `kv` table of another shape, or fails
// the full integrity check (on open, or later when a statement reports damage) is moved aside to
// `<path>.corrupt-<UTC YYYYMMDDTHHMMSSZ>` with its -wal and -shm files, one error line is logged
// and a fresh save starts at `path` (after a later failure, holding every value of the mirror).
// The player's file is never overwritten. An empty file is a save that never got its first page
// (a full disk at the first start) and is used as a new one. A log whose save is gone is moved
// aside the same way. A database holding other tables is not ours and is never written to. When
// no file can be used the store keeps the values in memory only, again with one error line; a save
// that can be read but not written (full disk, read-only folder, unusable log) is loaded, and
// RetryWrites and every Save try again to open it for writing.

#include <memory>
#include <set>
#include <string>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hf {

class SqliteStore final : public KeyValueStore {
public:
    /// Opens or creates the save at `path`, creating its parent folders. Never null.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    using KeyValueStore::GetInt;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view text) override;
    std::string GetString(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    /// Checkpoints and syncs to disk; first retries any write that failed earlier (and, for a save
    /// that could only be read, opening it for writing). A file locked by another program is
    /// not waited for: the save runs again with the next retry that gets through.
    void Save() override;
    /// Frames between two tries of refused writes (half a second at 60 frames a second).
    static constexpr int kRetryFrames = 30;
    void RetryWrites() override;
    bool writesFailing() const override;
    std::vector<Entry> Entries() const override;
    /// Every value is read from the mirror, so its changes are the store's.
    std::uint64_t revision() const override { return mirror_.revision(); }

    /// False when the store fell back to memory (nothing will outlive the process).
    bool isPersistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    /// True when the file at `path` is a database of something else: it is left untouched and the
    /// store keeps its values in memory only.
    bool isForeign() const { return foreign_; }
    /// Where a damaged save was last moved to, or empty.
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    enum class OpenResult { Ok, Damaged, Foreign, Failed };

    explicit SqliteStore(std::string path);
    /// `busyWaitMs`: how long the checks of the file may wait for another program's lock; the
    /// connection never waits afterwards.
    OpenResult OpenFile(std::string& why, int busyWaitMs);
    void CloseFile();
    /// Reads every row of `kv` in `db` into the mirror, with one warning for odd rows; an SQLite
    /// result code. `notOurs` when the table is not the one this game makes.
    int ReadRows(sqlite3* db, bool& notOurs);
    /// Reads a save that cannot be opened for writing into the mirror; false when unreadable.
    bool LoadReadOnly();
    /// Opens a save that was only readable for writing and queues every value for the next flush.
    void RetryOpen();
    /// Moves the damaged save aside and opens a fresh one; logs the one error line.
    void Recover(const std::string& why);
    /// Writes the mirror's entry for `key` (or its absence) to the file; an SQLite result code.
    int Persist(std::string_view key);
    /// Persists one changed key as its own transaction and handles a failure.
    void Write(std::string_view key);
    /// Retries the keys that failed earlier, in one transaction; true when none are left.
    bool FlushUnsaved();
    /// Keeps the refused keys for the next retry and logs the one line for the failure.
    void HoldBack(int rc, std::string_view what);
    /// Commits the keys the ended batch changed (with any failed earlier) in one transaction.
    void WriteBatch() override;
    void WriteBatchedKeys();
    /// Writes every entry of the mirror in one transaction (after a fresh start).
    bool WriteWholeMirror();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    MemoryStore mirror_;
    /// Keys whose last write did not reach the file; retried on the next Save.
    std::set<std::string, std::less<>> unsaved_;
    /// Keys changed by the open batch, written when it commits.
    std::set<std::string, std::less<>> batch_;
    /// Save was asked for during the open batch; it runs once the batch is written.
    bool saveAfterBatch_ = false;
    /// Save met a locked file; it runs again on a later retry.
    bool savePending_ = false;
    int framesToRetry_ = 0;
    std::string lastError_;
    bool writeErrorLogged_ = false;
    bool saveErrorLogged_ = false;
    bool foreign_ = false;
    /// The save was loaded but could not be opened for writing: Save tries again.
    bool retryWrite_ = false;
};

}  // namespace hf
