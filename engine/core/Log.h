#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include <exception>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

/// One line of the engine log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine log: console, an optional file, and capture for tests. Thread-safe.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Logs an exception caught at a callback boundary; `where` names the callback.
    static void Exception(const std::exception& e, std::string_view where = {});
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Appends every line to this file from now on (empty path: no file).
    static void SetFile(const std::string& path);
    /// Lines below this level are not printed to the console (they still reach file and captures).
    static void SetConsoleLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

/// Records every log line while alive; nests. Used by tests to see what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    /// Lines of at least `level`.
    std::vector<std::string> messages(LogLevel level = LogLevel::Info) const;
    bool contains(std::string_view text, LogLevel level = LogLevel::Info) const;
    int count(LogLevel level) const;
    void clear();

private:
    friend class Log;
    void add(const LogEntry& e);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
