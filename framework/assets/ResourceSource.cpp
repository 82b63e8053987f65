/*
 * Reads a text resource in at most two lookups: the path as given, then its lower-case-folder
 * form.
 */
#include "framework/assets/ResourceSource.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"

namespace cobrill {

namespace {
// Changes only what precedes the last slash: "Locale/EN/Main" becomes "locale/en/Main". Without a
// slash the path comes back unchanged.
std::string lowerFolders(const std::string& path) {
    auto slash = path.rfind('/');
    std::string out = path;
    if (slash == std::string::npos) return out;
    std::transform(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(slash), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<std::string> ResourceSource::LoadText(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) {
        const std::string lower = lowerFolders(path);
        // When lowering changed nothing, a second lookup would only repeat the first miss.
        if (lower != path) asset = engine::Resources::Load<engine::TextAsset>(lower);
    }
    if (!asset) return std::nullopt;
    return asset->text();
}

}  // namespace cobrill
