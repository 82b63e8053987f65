#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file access. Errors other than "no such file" throw std::system_error naming the path.
class FileSystem {
public:
    /// nullopt when the file does not exist.
    static std::optional<std::string> ReadAllText(const std::string& path);
    /// Replaces the file atomically: a reader sees the old content or the new, whole, even after a crash.
    static void WriteAllText(const std::string& path, std::string_view text);
    static bool Exists(const std::string& path);
    /// Returns whether a file was removed.
    static bool Delete(const std::string& path);
    static void CreateDirectories(const std::string& path);
    /// A file name inside the data folder; throws std::invalid_argument for absolute names or "..".
    static std::string DataPath(std::string_view relative);
};

}  // namespace engine
