#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The preferences database: typed int, float and string values by key, in one SQLite file.
/// Every Set is committed at once (WAL), so a crash or kill never loses it; Save() also makes the
/// committed values survive a power cut. A key stored as one kind reads as the default for the others.
class PreferencesStore {
public:
    /// What a key holds, read whatever its kind: lets a reader keep a value it cannot use.
    struct StoredValue {
        bool exists = false;
        /// 0 int, 1 float, 2 string; -1 when the row names no kind the store writes.
        int kind = -1;
        bool isNull = false;
        /// The value as text (numbers in decimal, the bytes of anything else).
        std::string text;
    };

    PreferencesStore() = default;
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// A file that exists but is not a usable database is moved aside to "<path>.bad" and a fresh store is
    /// started; that store does not count as new. A database locked by another process is left alone. Returns
    /// false only when no file store could be used (the values then live in memory for this run).
    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    /// True only when the database file did not exist before Open.
    bool isNewStore() const { return isNew_; }
    const std::string& path() const { return path_; }

    bool HasKey(std::string_view key);
    int GetInt(std::string_view key, int defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Commits to disk. A database file deleted while open (its folder removed) is written again first.
    bool Save();

    StoredValue Inspect(std::string_view key);
    /// Copies the whole store as it stands to the first free set-aside name beside it ("<path>.bad", then
    /// "<path>.bad.1", …), so values that cannot be read are kept before defaults replace them. Returns the
    /// copy's path, or empty (after logging why) when no copy could be made.
    std::string KeepCopy();

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    bool openFile(const std::string& path, std::string& error, bool& busy);
    void closeDb();
    /// The name the file was moved to, or empty when it could only be removed.
    std::string moveAside(const std::string& path);
    bool put(std::string_view key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue);
    /// Steps the select for key; true when a row of that kind is current (reset select_ afterwards).
    bool find(std::string_view key, Kind kind);
    bool fail(const char* what);
    /// Copies the open database to a file that must not exist yet.
    bool copyTo(const std::string& file, std::string& error);
    /// The file the store was opened on, when it has been deleted or replaced since.
    bool fileWasRemoved() const;
    void reviveFile();
    void rememberFile();

    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
    bool isNew_ = false;
    bool onFile_ = false;
    unsigned long long inode_ = 0;
    unsigned long long device_ = 0;
};

}  // namespace engine
