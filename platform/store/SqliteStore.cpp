#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace hf {
namespace {

namespace fs = std::filesystem;

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// The first 16 bytes of every SQLite database file, its terminating zero included.
constexpr char kHeaderMagic[16] = "SQLite format 3";
constexpr std::size_t kHeaderSize = 100;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// Another connection holds the lock the statement needs.
bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// How long the checks at start may wait for a tool that reads the save at the same moment.
constexpr int kOpenBusyWaitMs = 1000;
/// How long closing the store waits for another program's lock before the values still waiting
/// are given up: no frame is held up any more.
constexpr int kCloseBusyWaitMs = 2000;

/// SQLite takes a null pointer as SQL NULL, so empty keys and texts need a real pointer.
const char* DataOf(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

/// Checks the file before SQLite sees it, so that a foreign file is never turned into a fresh
/// database in place. Empty `why` when the file is missing, new or looks like a database.
enum class FileState { Missing, LooksFine, Damaged, Unusable };

bool NonEmptyFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

FileState InspectFile(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return FileState::Missing;
    if (!fs::is_regular_file(status)) {
        why = "it is not a regular file";
        return FileState::Unusable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "it cannot be read";
        return FileState::Unusable;
    }
    char header[kHeaderSize] = {};
    in.read(header, static_cast<std::streamsize>(kHeaderSize));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) {
        // SQLite creates the file before it writes its first page, so a start on a full disk
        // leaves it empty. It never held a value; only a log beside it could.
        if (!NonEmptyFileExists(path + "-wal")) return FileState::LooksFine;
        why = "the file is empty but its log is not";
        return FileState::Damaged;
    }
    if (got < kHeaderSize) {
        why = "the file is shorter than a database header";
        return FileState::Damaged;
    }
    if (std::memcmp(header, kHeaderMagic, sizeof kHeaderMagic) != 0) {
        why = "the file is not a database";
        return FileState::Damaged;
    }
    return FileState::LooksFine;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec);
}

/// The companions travel with the file so that it can still be opened by hand as it was.
void MoveCompanions(const std::string& path, const std::string& target) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (fs::exists(from, ec)) fs::rename(from, target + suffix, ec);
    }
}

/// Renames `path` and its -wal / -shm companions to `<path>.corrupt-<stamp>[-n]`. Returns the new
/// name of the main file, or empty (with `error` set) when the main file could not be moved.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    MoveCompanions(path, target);
    return target;
}

/// Moves the -wal / -shm files of a save whose main file is gone to `<path>.corrupt-<stamp>-wal`
/// and so on, so that a fresh save never reads a stranger's log. The new name of the log, or
/// empty (with `error` set) when it could not be moved.
std::string MoveOrphanLog(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path + "-wal", target + "-wal", ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    MoveCompanions(path, target);
    return target + "-wal";
}

void SyncFolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// Runs one statement that returns at most one interesting text row; `rc` is the step result.
std::string FirstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {};
    std::string text;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* p = sqlite3_column_text(stmt, 0);
        if (p != nullptr)
            text.assign(reinterpret_cast<const char*>(p),
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return text;
}

/// The name of a table that is not ours, or empty.
std::string OtherTable(sqlite3* db, int& rc) {
    return FirstText(db,
                     "SELECT name FROM sqlite_schema WHERE type = 'table' AND"
                     " name <> 'kv' AND name NOT LIKE 'sqlite%' LIMIT 1",
                     rc);
}

/// `path` as the path part of an SQLite file URI.
std::string UriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    switch (InspectFile(path, why)) {
        case FileState::Unusable:
            Log::Error("store: cannot use the save ", path, " (", why,
                       "); progress is kept in memory only this run");
            return store;
        case FileState::Damaged: store->Recover(why); return store;
        case FileState::Missing: {
            std::error_code walError;
            if (!fs::exists(fs::symlink_status(path + "-wal", walError))) break;
            std::string moveError;
            const std::string moved = MoveOrphanLog(path, moveError);
            if (moved.empty()) {
                Log::Error("store: the save ", path, " is gone but its log ", path,
                           "-wal is there and cannot be moved aside (", moveError,
                           "); progress is kept in memory only this run");
                return store;
            }
            Log::Error("store: the save ", path,
                       " is gone but its log was there; moved the log to ", moved,
                       " and started a fresh save");
            break;
        }
        case FileState::LooksFine: break;
    }
    switch (store->OpenFile(why, kOpenBusyWaitMs)) {
        case OpenResult::Ok: break;
        case OpenResult::Damaged: store->Recover(why); break;
        case OpenResult::Foreign:
            store->foreign_ = true;
            Log::Error("store: ", path, " is not a save of this game (", why,
                       "); it is left untouched and progress is kept in memory only this run");
            break;
        case OpenResult::Failed:
            if (store->LoadReadOnly()) {
                store->retryWrite_ = true;
                store->framesToRetry_ = kRetryFrames;
                Log::Error("store: cannot write to the save ", path, " (", why,
                           "); loaded what it holds, but progress is not being saved (tried again"
                           " while the game runs)");
                break;
            }
            Log::Error("store: cannot open the save ", path, " (", why,
                       "); progress is kept in memory only this run");
            break;
    }
    return store;
}

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (db_ != nullptr && !unsaved_.empty()) {
        sqlite3_busy_timeout(db_, kCloseBusyWaitMs);
        if (!FlushUnsaved()) {
            Log::Error("store: ", unsaved_.size(), " values could not be written to ", path_,
                       " before it was closed (", lastError_, "); they are lost");
        }
    }
    CloseFile();
}

SqliteStore::OpenResult SqliteStore::OpenFile(std::string& why, int busyWaitMs) {
    const auto fail = [&](int rc, const char* step) {
        why =
            std::string(step) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        const OpenResult result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        CloseFile();
        return result;
    };

    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    // Until the file has passed its checks, closing must not copy a log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    // A tool reading the save at the same moment holds its lock only briefly.
    sqlite3_busy_timeout(db_, busyWaitMs);

    // Read-only checks first: switching the journal mode writes the header. The save is a few
    // pages, so the full check (which also compares every row with its index) costs little.
    const std::string check = FirstText(db_, "PRAGMA integrity_check", rc);
    if (rc != SQLITE_OK) return fail(rc, "integrity check");
    if (check != "ok") {
        why = "integrity check: " + check;
        CloseFile();
        return OpenResult::Damaged;
    }
    // A database that holds anything but our table belongs to something else: never write to it.
    const std::string other = OtherTable(db_, rc);
    if (rc != SQLITE_OK) return fail(rc, "read the tables");
    if (!other.empty()) {
        why = "it holds a table named '" + other + "'";
        CloseFile();
        return OpenResult::Foreign;
    }
    FirstText(db_,
              "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
              " int_value INTEGER, text_value TEXT) WITHOUT ROWID",
              rc);
    if (rc != SQLITE_OK) return fail(rc, "create table");

    bool notOurs = false;
    rc = ReadRows(db_, notOurs);
    if (notOurs) {
        // A database with some other `kv` table is not a save of ours: keep it, start afresh.
        why = std::string("not a save of this game: ") + sqlite3_errmsg(db_);
        CloseFile();
        return OpenResult::Damaged;
    }
    if (rc != SQLITE_OK) {
        mirror_ = MemoryStore();
        return fail(rc, "read");
    }

    const std::string mode = FirstText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal") Log::Warning("store: ", path_, " cannot use a write-ahead log (", mode, ")");
    FirstText(db_, "PRAGMA synchronous=NORMAL", rc);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");

    rc = sqlite3_prepare_v3(
        db_,
        "INSERT INTO kv (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
        " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
        " int_value = excluded.int_value, text_value = excluded.text_value",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare write");
    rc = sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &erase_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "prepare delete");

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on the store is written from the frame: a locked file is retried, never waited on.
    sqlite3_busy_timeout(db_, 0);
    return OpenResult::Ok;
}

int SqliteStore::ReadRows(sqlite3* db, bool& notOurs) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM kv", -1, &select,
                                nullptr);
    if (rc != SQLITE_OK) {
        notOurs = true;
        return rc;
    }
    int clamped = 0;
    int ignored = 0;
    int notNumbers = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = sqlite3_column_text(select, 0);
        const std::string key(keyText != nullptr ? reinterpret_cast<const char*>(keyText) : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const auto kind = sqlite3_column_int64(select, 1);
        if (kind == kKindInt && sqlite3_column_type(select, 2) != SQLITE_INTEGER) {
            // Reading it as 0 would hide the damage behind a plausible value.
            ++notNumbers;
        } else if (kind == kKindInt) {
            const sqlite3_int64 raw = sqlite3_column_int64(select, 2);
            constexpr sqlite3_int64 lo = std::numeric_limits<std::int32_t>::min();
            constexpr sqlite3_int64 hi = std::numeric_limits<std::int32_t>::max();
            if (raw < lo || raw > hi) ++clamped;
            mirror_.SetInt(key, static_cast<std::int32_t>(raw < lo ? lo : raw > hi ? hi : raw));
        } else if (kind == kKindText) {
            const auto* text = sqlite3_column_text(select, 3);
            mirror_.SetString(
                key, std::string_view(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                                      static_cast<std::size_t>(sqlite3_column_bytes(select, 3))));
        } else {
            ++ignored;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return rc;
    if (clamped > 0 || ignored > 0 || notNumbers > 0) {
        Log::Warning("store: ", path_, ": ", clamped,
                     " stored values outside the 32-bit range were clamped, ", notNumbers,
                     " numbers that are not integers and ", ignored,
                     " entries of unknown kind were ignored");
    }
    return SQLITE_OK;
}

bool SqliteStore::LoadReadOnly() {
    // The second way reads the main file alone, for a log or lock file that cannot be opened.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + UriPath(path_) + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            const std::string check = FirstText(db, "PRAGMA integrity_check", rc);
            const std::string other = rc == SQLITE_OK ? OtherTable(db, rc) : std::string();
            bool notOurs = false;
            if (rc == SQLITE_OK && check == "ok" && other.empty()) rc = ReadRows(db, notOurs);
            const bool loaded = rc == SQLITE_OK && check == "ok" && other.empty() && !notOurs;
            sqlite3_close_v2(db);
            if (loaded) return true;
            mirror_ = MemoryStore();
            // A damaged or foreign file reads the same either way.
            if (rc == SQLITE_OK) return false;
        } else {
            sqlite3_close_v2(db);
        }
    }
    return false;
}

void SqliteStore::RetryOpen() {
    MemoryStore held = std::move(mirror_);
    mirror_ = MemoryStore();
    std::string why;
    const OpenResult result = OpenFile(why, 0);
    std::vector<Entry> stored = mirror_.Entries();
    mirror_ = std::move(held);
    if (result != OpenResult::Ok) {
        // Damage or a stranger's file found now is left alone; this run stays in memory.
        if (result != OpenResult::Failed) retryWrite_ = false;
        return;
    }
    retryWrite_ = false;
    Log::Info("store: the save ", path_, " can be written again");
    // What this run holds replaces what the file held, deletions included.
    for (const Entry& entry : stored) unsaved_.insert(entry.key);
    for (const Entry& entry : mirror_.Entries()) unsaved_.insert(entry.key);
}

void SqliteStore::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStore::Recover(const std::string& why) {
    if (db_ != nullptr) {
        // The file is damaged: leave its log as it is rather than copying it in on close.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseFile();
    }
    std::string moveError;
    const std::string target = MoveAside(path_, moveError);
    if (target.empty()) {
        Log::Error("store: the save ", path_, " is damaged (", why, ") and cannot be moved aside (",
                   moveError, "); progress is kept in memory only this run");
        return;
    }
    movedAside_ = target;

    // Open the fresh file with an empty mirror, then write back what this run already holds.
    MemoryStore held = std::move(mirror_);
    mirror_ = MemoryStore();
    std::string openError;
    const OpenResult result = OpenFile(openError, 0);
    for (const Entry& entry : held.Entries()) {
        if (const auto* i = std::get_if<std::int32_t>(&entry.value))
            mirror_.SetInt(entry.key, *i);
        else
            mirror_.SetString(entry.key, std::get<std::string>(entry.value));
    }
    if (result != OpenResult::Ok) {
        Log::Error("store: the save ", path_, " was damaged (", why, ") and was moved to ", target,
                   ", but a fresh save cannot be opened (", openError,
                   "); progress is kept in memory only this run");
        return;
    }
    unsaved_.clear();
    if (!WriteWholeMirror()) {
        for (const Entry& entry : mirror_.Entries()) unsaved_.insert(entry.key);
        writeErrorLogged_ = true;
    }
    Log::Error("store: the save ", path_, " was damaged (", why, "); moved it to ", target,
               " and started a fresh save");
}

bool SqliteStore::WriteWholeMirror() {
    const std::vector<Entry> entries = mirror_.Entries();
    if (entries.empty()) return true;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const Entry& entry : entries) {
        if (Persist(entry.key) != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteStore::Persist(std::string_view key) {
    sqlite3_stmt* stmt = nullptr;
    const Value* value = mirror_.Find(key);
    if (value == nullptr) {
        stmt = erase_;
        sqlite3_bind_text(stmt, 1, DataOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    } else {
        stmt = upsert_;
        sqlite3_bind_text(stmt, 1, DataOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* text = std::get_if<std::string>(value)) {
            sqlite3_bind_int(stmt, 2, kKindText);
            sqlite3_bind_null(stmt, 3);
            sqlite3_bind_text(stmt, 4, DataOf(*text), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_int(stmt, 2, kKindInt);
            sqlite3_bind_int(stmt, 3, std::get<std::int32_t>(*value));
            sqlite3_bind_null(stmt, 4);
        }
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    else
        lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void SqliteStore::Write(std::string_view key) {
    if (db_ == nullptr) return;
    if (inBatch()) {
        batch_.emplace(key);
        return;
    }
    if (!unsaved_.empty()) {
        // It waits with the values already waiting and reaches the file in their transaction: a
        // batch refused earlier must never reach it one key at a time.
        unsaved_.emplace(key);
        return;
    }
    const int rc = Persist(key);
    if (rc == SQLITE_OK) return;
    if (IsDamage(rc)) {
        Recover("a write reported damage: " + lastError_);
        return;
    }
    unsaved_.emplace(key);
    HoldBack(rc, key);
}

void SqliteStore::HoldBack(int rc, std::string_view what) {
    framesToRetry_ = kRetryFrames;
    if (writeErrorLogged_) return;
    writeErrorLogged_ = true;
    if (IsBusy(rc)) {
        Log::Warning("store: the save ", path_, " is locked by another program; ", what,
                     " and every later value wait in memory and are written once it lets go"
                     " (progress is not being saved until then)");
    } else {
        Log::Error("store: cannot write ", what, " to ", path_, " (", lastError_,
                   "); progress is not being saved: values are kept in memory and written as"
                   " soon as the file takes them");
    }
}

bool SqliteStore::FlushUnsaved() {
    if (unsaved_.empty()) return true;
    if (db_ == nullptr) return false;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        for (const std::string& key : unsaved_) {
            rc = Persist(key);
            if (rc != SQLITE_OK) break;
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } else {
        lastError_ = sqlite3_errmsg(db_);
    }
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) {
            Recover("a write reported damage: " + lastError_);
            return unsaved_.empty();
        }
        HoldBack(rc, unsaved_.size() == 1 ? *unsaved_.begin()
                                          : std::to_string(unsaved_.size()) + " values");
        return false;
    }
    unsaved_.clear();
    if (writeErrorLogged_) Log::Info("store: values held in memory were written to ", path_);
    writeErrorLogged_ = false;
    return true;
}

void SqliteStore::WriteBatch() {
    WriteBatchedKeys();
    if (saveAfterBatch_) {
        saveAfterBatch_ = false;
        Save();
    }
}

void SqliteStore::WriteBatchedKeys() {
    if (db_ == nullptr || batch_.empty()) {
        batch_.clear();
        return;
    }
    // Written with the values already waiting, or waiting with them, the batch is one
    // transaction: the file never holds part of it.
    const bool waiting = !unsaved_.empty();
    unsaved_.merge(batch_);
    batch_.clear();
    if (!waiting) FlushUnsaved();
}

void SqliteStore::RetryWrites() {
    if (unsaved_.empty() && !retryWrite_ && !savePending_) return;
    if (inBatch() || --framesToRetry_ > 0) return;
    framesToRetry_ = kRetryFrames;
    if (db_ == nullptr && retryWrite_) RetryOpen();
    if (db_ == nullptr) return;
    if (FlushUnsaved() && savePending_) Save();
}

bool SqliteStore::writesFailing() const { return db_ == nullptr || !unsaved_.empty(); }

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return mirror_.GetInt(key, defaultValue);
}

bool SqliteStore::HasKey(std::string_view key) const { return mirror_.HasKey(key); }

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    mirror_.SetInt(key, value);
    Write(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view text) {
    mirror_.SetString(key, text);
    Write(key);
}

std::string SqliteStore::GetString(std::string_view key) const { return mirror_.GetString(key); }

void SqliteStore::DeleteKey(std::string_view key) {
    if (!mirror_.HasKey(key)) return;
    mirror_.DeleteKey(key);
    Write(key);
}

void SqliteStore::Save() {
    // Run now, it could write part of the open batch along with earlier failed writes.
    if (inBatch()) {
        saveAfterBatch_ = true;
        return;
    }
    if (db_ == nullptr && retryWrite_) RetryOpen();
    if (db_ == nullptr) return;
    if (!FlushUnsaved()) {
        savePending_ = db_ != nullptr;
        return;
    }
    if (db_ == nullptr) return;
    // A full checkpoint syncs the log, copies it into the main file and syncs that too.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) {
            Recover(std::string("saving reported damage: ") + sqlite3_errmsg(db_));
            return;
        }
        if (IsBusy(rc)) {
            // Another program reads or writes the file: what is committed stays committed, and
            // the copy into the main file is tried again rather than waited for.
            savePending_ = true;
            framesToRetry_ = kRetryFrames;
            return;
        }
        if (!saveErrorLogged_) {
            saveErrorLogged_ = true;
            Log::Error("store: cannot save ", path_, " to disk (", sqlite3_errmsg(db_), ")");
        }
        return;
    }
    savePending_ = false;
    saveErrorLogged_ = false;
    SyncFolderOf(path_);
}

std::vector<KeyValueStore::Entry> SqliteStore::Entries() const { return mirror_.Entries(); }

}  // namespace hf
