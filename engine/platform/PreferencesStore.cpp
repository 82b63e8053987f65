/*
 * Keeps typed key-value pairs in one SQLite table and tries to stay usable when the file is
 * damaged, locked or deleted. Open falls back from the file to a fresh file and then to a database
 * in memory, while openFile prepares the three statements that reads, writes and deletes share.
 * Since those statements carry state, public calls take mutex_ and reset a statement after use.
 * Save and Close compare the file on disk with the one that was opened and write the values out
 * again if it is gone.
 */
#include "engine/platform/PreferencesStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

// Returns a shared statement to its idle state on every way out. A SELECT left on its row would
// keep a read transaction open and hold back checkpoints. Column pointers die with the reset, so
// callers copy results before the scope ends.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// The key is parameter 1 in all three statements. The length is passed because a string_view need
// not end in a zero, and SQLITE_TRANSIENT makes SQLite take its own copy.
void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Another process holding the database is not damage: the file must be left alone.
bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

bool fileExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

PreferencesStore::~PreferencesStore() { Close(); }

bool PreferencesStore::openFile(const std::string& path, std::string& error, bool& busy) {
    busy = false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails; it carries the message and
        // still has to be closed.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        busy = db_ && isBusy(sqlite3_errcode(db_));
        closeDb();
        return false;
    }
    // Waits up to 2000 milliseconds for another process's lock before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    auto run = [&](const char* sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
        error = msg ? msg : sqlite3_errmsg(db_);
        sqlite3_free(msg);
        return false;
    };
    // Committed transactions in WAL mode survive a killed process; Save() checkpoints for power cuts.
    bool ok = run("PRAGMA journal_mode=WAL") && run("PRAGMA synchronous=NORMAL") &&
              run("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (ok) {
        sqlite3_stmt* check = nullptr;
        // quick_check returns a single row "ok" for a sound database and otherwise rows describing
        // problems, so the first row is enough.
        ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        if (!ok) error = "integrity check failed";
        sqlite3_finalize(check);
    }
    ok = ok &&
         sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
    if (!ok) {
        // Filled only when still empty, so callers that try again must clear error first or they
        // would log the old reason.
        if (error.empty()) error = sqlite3_errmsg(db_);
        // Must be read before closeDb drops the handle. isBusy compares the low byte, so an
        // extended code such as 517 still counts as SQLITE_BUSY, 5.
        busy = isBusy(sqlite3_errcode(db_));
        closeDb();
    }
    return ok;
}

// Finalizing a null statement does nothing, so this also cleans up after an openFile that stopped
// halfway. It neither checkpoints nor checks the file; Close does that.
void PreferencesStore::closeDb() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Frees path for a new database. Returns the new name of the damaged file, or an empty string when
// it could not be renamed and was deleted.
std::string PreferencesStore::moveAside(const std::string& path) {
    const std::string bad = FileSystem::FreeSetAsideName(path + ".bad");
    if (bad.empty() || std::rename(path.c_str(), bad.c_str()) != 0) {
        const std::string why = bad.empty() ? std::string("no free name") : std::string(std::strerror(errno));
        Log::Error("Cannot move the damaged preferences aside (" + why + "); removing it");
        for (const char* part : {"", "-wal", "-shm"}) ::unlink((path + part).c_str());
        return {};
    }
    // A write-ahead log belongs to the file it was written for; a fresh database must never replay it.
    if (std::rename((path + "-wal").c_str(), (bad + "-wal").c_str()) != 0) ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    return bad;
}

// Returns true only when the values live in the file at path; after false the store still works,
// but in memory. isNewStore stays false for a file that existed, even if it was damaged and
// replaced by an empty one.
bool PreferencesStore::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Has to come before path_ changes, because closing may write the old store back to its old
    // path. Close locks mutex_ again on this thread, so the mutex must be a recursive one.
    Close();
    path_ = path;
    // Asked before openFile, which creates a missing file.
    const bool existed = fileExists(path);
    std::string error;
    bool busy = false;
    if (openFile(path, error, busy)) {
        isNew_ = !existed;
        rememberFile();
        return true;
    }
    if (existed && busy) {
        Log::Error("Preferences store " + path + " is in use by another process (" + error +
                   "); values are kept in memory only");
        isNew_ = false;
        openFile(":memory:", error, busy);
        return false;
    }
    if (existed) {
        const std::string movedTo = moveAside(path);
        Log::Error("Preferences store " + path + " cannot be opened (" + error + "); " +
                   (movedTo.empty() ? std::string("removed") : "moved aside to " + movedTo) + " and started afresh");
        error.clear();
        if (openFile(path, error, busy)) {
            isNew_ = false;
            rememberFile();
            return true;
        }
    }
    Log::Error("Cannot create the preferences store " + path + " (" + error + "); values are kept in memory only");
    isNew_ = !existed;
    error.clear();
    openFile(":memory:", error, busy);
    return false;
}

// Does nothing harmful when already closed. Afterwards reads give their defaults and writes fail
// until Open is called again.
void PreferencesStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_ && fileWasRemoved()) reviveFile();
    // A passive checkpoint moves what it can from the log without waiting for others. db_ is
    // tested again because reviveFile may have replaced it.
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    closeDb();
    onFile_ = false;
}

// Device and inode together identify the file itself, so a different file later put under the same
// name is recognised.
void PreferencesStore::rememberFile() {
    struct stat st{};
    onFile_ = ::stat(path_.c_str(), &st) == 0;
    inode_ = st.st_ino;
    device_ = st.st_dev;
}

// True when the path is gone or now names another file. Other stat errors, such as a denied
// folder, do not count as removal. A store in memory has onFile_ false and is never reported.
bool PreferencesStore::fileWasRemoved() const {
    if (!onFile_) return false;
    struct stat st{};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT;
    return st.st_ino != inode_ || st.st_dev != device_;
}

void PreferencesStore::reviveFile() {
    // The open database still holds every value; only its file is gone. Write it out where it was.
    std::string error;
    std::error_code ec;
    // The folder may have been deleted along with the file. A failure here is not examined, since
    // copyTo then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (FileSystem::Exists(path_)) {
        // Another store was put in its place; leave that one alone and keep ours beside it.
        const std::string copy = FileSystem::FreeSetAsideName(path_ + ".mine");
        if (!copy.empty() && copyTo(copy, error)) {
            Log::Error("Preferences store " + path_ + " was replaced while open; this run's values were kept as " +
                       copy);
        } else {
            Log::Error("Preferences store " + path_ + " was replaced while open; this run's values cannot be kept (" +
                       error + ")");
        }
        // Stops later Save and Close calls from finding the same replacement and making another
        // copy.
        onFile_ = false;
        return;
    }
    if (!copyTo(path_, error)) {
        Log::Error("Preferences store " + path_ + " was removed and cannot be written again (" + error + ")");
        onFile_ = false;
        return;
    }
    Log::Warning("Preferences store " + path_ + " was removed while open; written again");
    // The old handle is still attached to the deleted file, so further writes would be lost with
    // it; the store has to reopen the copy just written.
    closeDb();
    bool busy = false;
    error.clear();
    if (!openFile(path_, error, busy)) {
        Log::Error("Preferences store " + path_ + " cannot be opened again (" + error + "); values are kept in memory");
        openFile(":memory:", error, busy);
        onFile_ = false;
        return;
    }
    rememberFile();
}

// VACUUM INTO writes a compact, consistent copy, including changes still in the log, and leaves
// the open database as it is. The target must not already hold data. Binding the name avoids
// quoting it.
bool PreferencesStore::copyTo(const std::string& file, std::string& error) {
    sqlite3_stmt* vacuum = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(vacuum, 1, file.data(), static_cast<int>(file.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(vacuum) == SQLITE_DONE;
    }
    // Read before finalizing; error is left untouched on success.
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_finalize(vacuum);
    return ok;
}

// Reports what is stored without requiring a certain kind. A kind that is not an integer from 0 to
// 2 leaves the default in StoredValue.
PreferencesStore::StoredValue PreferencesStore::Inspect(std::string_view key) {
    std::lock_guard lock(mutex_);
    StoredValue out;
    if (!db_) return out;
    ResetOnExit reset{select_};
    bindKey(select_, key);
    if (sqlite3_step(select_) != SQLITE_ROW) return out;
    out.exists = true;
    if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        const int kind = sqlite3_column_int(select_, 0);
        if (kind >= 0 && kind <= 2) out.kind = kind;
    }
    // Taken before sqlite3_column_text, which may convert the value and make its type undefined. A
    // stored integer 42 comes out as the text "42".
    const int type = sqlite3_column_type(select_, 1);
    out.isNull = type == SQLITE_NULL;
    const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(select_, 1)
                                            : static_cast<const void*>(sqlite3_column_text(select_, 1));
    if (bytes) out.text.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(select_, 1)));
    return out;
}

std::string PreferencesStore::KeepCopy() {
    std::lock_guard lock(mutex_);
    if (!db_) return {};
    const std::string copy = FileSystem::FreeSetAsideName(path_ + ".bad");
    // Stands when no name was free; a failing copyTo overwrites it with SQLite's message.
    std::string error = "every set-aside name is taken";
    if (!copy.empty() && copyTo(copy, error)) return copy;
    Log::Error("No copy of the preferences store could be kept: " + error);
    return {};
}

// Returns false so that callers can log and fail in one expression. It reads the last error of
// db_, so it must directly follow the failed call.
bool PreferencesStore::fail(const char* what) {
    Log::Error(std::string("Preferences ") + what + " failed: " + (db_ ? sqlite3_errmsg(db_) : "store not open"));
    return false;
}

// On true the shared SELECT is left on its row, and the caller reads the value from column 1. The
// caller must hold the lock and a ResetOnExit. A key stored with SetInt is not found as
// Kind::Float, so GetFloat gives its default.
bool PreferencesStore::find(std::string_view key, Kind kind) {
    if (!db_) return false;
    bindKey(select_, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0) == static_cast<int>(kind);
    // A missing key ends in SQLITE_DONE and is normal, so only real errors are logged.
    if (rc != SQLITE_DONE) fail("read");
    return false;
}

bool PreferencesStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    ResetOnExit reset{select_};
    bindKey(select_, key);
    return sqlite3_step(select_) == SQLITE_ROW;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    ResetOnExit reset{select_};
    return find(key, Kind::Int) ? sqlite3_column_int(select_, 1) : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mutex_);
    if (!db_) return defaultValue;
    ResetOnExit reset{select_};
    return find(key, Kind::Float) ? static_cast<float>(sqlite3_column_double(select_, 1)) : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mutex_);
    if (!db_) return std::string(defaultValue);
    ResetOnExit reset{select_};
    if (!find(key, Kind::String)) return std::string(defaultValue);
    // The text is fetched before its byte count, as SQLite requires for a correct length. A stored
    // NULL gives an empty string, not the default.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 1))) : std::string();
}

// Shared path of the setters; bindValue fills parameter 3. The kind is replaced together with the
// value, so SetString on a key that held an integer makes GetInt return its default from then on.
// Outside a transaction SQLite commits the statement at once.
bool PreferencesStore::put(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue) {
    std::lock_guard lock(mutex_);
    if (!db_) return fail("write");
    ResetOnExit reset{upsert_};
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    bindValue(upsert_);
    return sqlite3_step(upsert_) == SQLITE_DONE || fail("write");
}

bool PreferencesStore::SetInt(std::string_view key, int value) {
    return put(key, Kind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PreferencesStore::SetFloat(std::string_view key, float value) {
    // Widening a float to double is exact, so GetFloat returns the same value.
    return put(key, Kind::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return put(key, Kind::String, [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return fail("delete");
    ResetOnExit reset{delete_};
    bindKey(delete_, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE and counts as success.
    return sqlite3_step(delete_) == SQLITE_DONE || fail("delete");
}

bool PreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!db_) return fail("delete");
    return sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK || fail("delete");
}

bool PreferencesStore::Save() {
    std::lock_guard lock(mutex_);
    if (!db_) return fail("save");
    // Comes before the checkpoint, which would otherwise sync into a file that no longer has a
    // name.
    if (fileWasRemoved()) reviveFile();
    // A full checkpoint syncs the log and then the database file.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    return rc == SQLITE_OK || fail("save");
}

}  // namespace engine
