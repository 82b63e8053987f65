/*
 * Sends each log line to up to three places: stderr, an optional file and the registered
 * LogCapture objects. The level helpers all end in Write, which holds the mutex of the shared
 * LogState for the whole delivery, so lines from different threads do not mix. Captures register
 * themselves on construction and guard their entries with a mutex of their own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works from static initializers in other source files.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = state();
    // Lock order is this mutex, then a capture's own inside add(). The mutex is not recursive, so
    // nothing called below may log.
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        // The explicit length is needed because a string_view may lack a terminating null.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << message << '\n';
        s.file.flush();
    }
    LogEntry entry{level, std::string(message)};
    for (auto* c : s.captures) c->add(entry);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::Exception(const std::exception& e, std::string_view where) {
    std::string text = e.what();
    // With where "Foo.OnDisable" and what() "bad", the line reads "Foo.OnDisable: bad".
    if (!where.empty()) text = std::string(where) + ": " + text;
    Write(LogLevel::Exception, text);
}

void Log::SetFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // If opening fails, is_open() stays false and Write skips the file.
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = state();
    // Write holds this mutex while calling add(), so no delivery can reach this capture once it is
    // erased.
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::add(const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// The level is a minimum here: Warning also returns Error and Exception lines.
std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level >= level) out.push_back(e.message);
    return out;
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.level >= level && e.message.find(text) != std::string::npos) return true;
    return false;
}

// Unlike messages() and contains(), this matches the level exactly: Error does not count Exception
// lines.
int LogCapture::count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.level == level; }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
