#pragma once
#include <optional>
#include <string>

namespace cobrill {

/// Text resources for the framework's own readers (locale files).
class ResourceSource {
public:
    /// The text resource at the path, or nothing. Folders of the content tree are lower case while resource
    /// paths name them capitalised ("Locale/..."), so a miss is retried with the folders in lower case.
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace cobrill
