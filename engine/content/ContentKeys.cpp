/*
 * Keeps one process-wide list of named functions and, when asked, runs them in order into a single
 * vector of keys, duplicates included.
 */
#include "engine/content/ContentKeys.h"

#include <utility>

namespace engine {

namespace {
std::vector<std::pair<std::string, ContentKeys::Source>>& sources() {
    // Built on first use, so sources can be added during static initialisation.
    static std::vector<std::pair<std::string, ContentKeys::Source>> s;
    return s;
}
}  // namespace

void ContentKeys::AddSource(const std::string& name, Source source) {
    for (auto& [n, s] : sources())
        if (n == name) {
            s = std::move(source);
            return;
        }
    sources().emplace_back(name, std::move(source));
}

std::vector<ContentKey> ContentKeys::All() {
    std::vector<ContentKey> keys;
    for (auto& [name, source] : sources())
        if (source) source(keys);
    return keys;
}

}  // namespace engine
