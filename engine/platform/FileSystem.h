#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file access. Errors other than "no such file" throw std::system_error naming the path.
class FileSystem {
public:
    /// nullopt when the file does not exist. A file longer than maxBytes is not read: std::length_error.
    static std::optional<std::string> ReadAllText(const std::string& path,
                                                  std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    /// Replaces the file atomically: a reader sees the old content or the new, whole, even after a crash.
    /// The data folder, or a folder inside it, that has gone (removed while playing) is made again.
    static void WriteAllText(const std::string& path, std::string_view text);
    static bool Exists(const std::string& path);
    /// Returns whether a file was removed.
    static bool Delete(const std::string& path);
    static void CreateDirectories(const std::string& path);
    /// The first of base, base.1, base.2, … that names no file: where a damaged file is moved aside without
    /// overwriting one set aside earlier. Empty when every one of kMaxSetAside names is taken.
    static std::string FreeSetAsideName(const std::string& base);
    static constexpr int kMaxSetAside = 1000;
    /// A file name inside the data folder; throws std::invalid_argument for absolute names or "..".
    static std::string DataPath(std::string_view relative);
};

}  // namespace engine
