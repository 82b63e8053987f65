#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Resource paths and keys that come from data resolve only inside the content folder.
class ContentPath {
public:
    /// Empty when `path` is an acceptable relative path ("Vehicles/Wheel"); otherwise why it is refused.
    static std::string Problem(std::string_view path);
    static bool IsSafe(std::string_view path) { return Problem(path).empty(); }
    /// The last segment of a slash path ("Vehicles/Wheel" -> "Wheel").
    static std::string LastSegment(std::string_view path);
};

}  // namespace engine
