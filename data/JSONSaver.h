#pragma once
#include <cstddef>
#include <optional>
#include <string>

/// File work of the progress save. Every write, the background one included, goes through the process's
/// one ordered write queue and replaces the file atomically.
class JSONSaver {
public:
    /// A save is a few kilobytes; a file past this is damaged or hostile, and is not read.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    /// Throws (after the warning "Failed to save. Reason: ...") when the file cannot be written.
    static void Save(const std::string& text, const std::string& fileName);
    /// Returns at once; a failure is logged on the main thread.
    static void SaveAsync(const std::string& text, const std::string& fileName);
    /// Nothing (and an analytics error) when the file does not exist; throws on a read error. Like FileExist it
    /// first waits for the writes still queued, so it reads the file as the game last wrote it.
    static std::optional<std::string> Load(const std::string& fileName);
    static std::optional<std::string> LoadFromAssets(const std::string& name);
    static bool FileExist(const std::string& fileName);
    static void Delete(const std::string& fileName);
};
