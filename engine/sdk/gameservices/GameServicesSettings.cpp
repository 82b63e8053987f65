/*
 * Reads a JSON list of achievement and leaderboard identifiers into one shared settings object and
 * finds entries in it by global id. Current() fills the shared slot through LoadFile on first use,
 * and later calls return the same object until SetCurrent replaces or empties it. A failed load is
 * stored as empty settings, so lookups then find nothing.
 */
#include "engine/sdk/gameservices/GameServicesSettings.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/InstallSettings.h"

#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR "."
#endif

namespace engine::sdk {
namespace {

// An empty optional means nothing has been loaded yet, which differs from loaded settings that
// hold no entries.
std::optional<GameServicesSettings>& current() {
    static std::optional<GameServicesSettings> settings;
    return settings;
}

std::string text(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// With duplicate ids the first entry wins. The pointer refers into the vector, so it must not be
// kept across a change to the list or a SetCurrent call.
const GameServicesSettings::Achievement* GameServicesSettings::FindAchievement(const std::string& globalId) const {
    for (const auto& a : achievements)
        if (a.globalId == globalId) return &a;
    return nullptr;
}

const GameServicesSettings::Leaderboard* GameServicesSettings::FindLeaderboard(const std::string& globalId) const {
    for (const auto& l : leaderboards)
        if (l.globalId == globalId) return &l;
    return nullptr;
}

std::optional<GameServicesSettings> GameServicesSettings::LoadFile(const std::string& path) {
    try {
        const auto content = FileSystem::ReadAllText(path);
        if (!content) {
            Log::Error("Game-services settings not found: " + path);
            return std::nullopt;
        }
        const auto j = Json::ParseUnordered(*content);
        GameServicesSettings s;
        // at() throws when a list is absent, so a file lacking either list is rejected whole and
        // the entries gathered so far are dropped.
        for (const auto& a : j.at("achievements")) {
            const auto steps = a.find("steps");
            // Steps that are absent or not an integer, such as 2.5 or "5", are stored as 0, not as
            // the member's default of 1.
            s.achievements.push_back({text(a, "id"), text(a, "android"), text(a, "ios"),
                                      steps != a.end() && steps->is_number_integer() ? steps->get<int>() : 0});
        }
        for (const auto& l : j.at("leaderboards")) s.leaderboards.push_back({text(l, "id"), text(l, "android"), text(l, "ios")});
        return s;
    } catch (const std::exception& e) {
        Log::Error("Game-services settings unreadable: " + path + ": " + e.what());
        return std::nullopt;
    }
}

const GameServicesSettings& GameServicesSettings::Current() {
    auto& c = current();
    if (!c) {
        const std::string path = InstallSettings::Get(
            "gameservices.settings", std::string(VELMORA_SOURCE_DIR) + "/content/data/gameservices.json");
        c = LoadFile(path);
        // Storing empty settings fills the slot, so a bad file is tried and logged once, not on
        // each call.
        if (!c) c = GameServicesSettings{};
    }
    return *c;
}

// Passing nullopt empties the slot, and the next Current() loads from the file again.
void GameServicesSettings::SetCurrent(std::optional<GameServicesSettings> settings) { current() = std::move(settings); }

}  // namespace engine::sdk
