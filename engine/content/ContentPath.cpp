/*
 * Vets relative slash paths by their text alone, without touching the file system, and cuts out
 * their last segment.
 */
#include "engine/content/ContentPath.h"

namespace engine {

std::string ContentPath::Problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "absolute paths are not allowed";
    if (path.find('\\') != std::string_view::npos) return "backslashes are not allowed";
    if (path.find('\0') != std::string_view::npos) return "the path contains a NUL character";
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: "Wheel/" has size 6, and the second pass
    // starts at 6 and finds an empty segment. "Wheel" leaves start at 6, past its size of 5, and
    // the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return "empty path segments are not allowed";
        if (segment == "..") return "'..' is not allowed";
        start = end + 1;
    }
    return {};
}

std::string ContentPath::LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
