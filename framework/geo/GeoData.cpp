/*
 * Turns reply text into a GeoData, letting fields be absent but turning a parse or type error into
 * an empty result.
 */
#include "framework/geo/GeoData.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace cobrill {

namespace {
void readField(const nlohmann::ordered_json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    // The default empty string stays, so a reply holding only a status still parses and the caller
    // can judge it by that status.
    if (it == j.end() || it->is_null()) return;
    // Throwing abandons the half-filled record; createFromJSON catches it, logs the reason and
    // returns nothing.
    if (!it->is_string()) throw std::runtime_error(std::string("field '") + key + "' is not a string");
    out = it->get<std::string>();
}
}  // namespace

std::optional<GeoData> GeoData::createFromJSON(const std::string& jsonString) {
    try {
        const auto j = engine::Json::ParseObject(jsonString);
        GeoData data;
        readField(j, "status", data.status);
        readField(j, "country", data.country);
        readField(j, "countryCode", data.countryCode);
        readField(j, "query", data.query);
        return data;
    } catch (const std::exception& e) {
        // Replies are outside input: keep the logged copy short.
        engine::Log::Error("exception: " + std::string(e.what()) + " [" + jsonString.substr(0, 512) + "]");
        return std::nullopt;
    }
}

}  // namespace cobrill
