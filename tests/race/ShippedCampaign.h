#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace race_test {

/// Every campaign track's scene key in the shipped content/DB.json, in campaign order.
inline std::vector<std::string> CampaignScenes() {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/content/DB.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto db = nlohmann::json::parse(text.str());
    std::vector<std::string> names;
    for (const auto& compaing : db["compaings"])
        for (const auto& cup : compaing["cups"])
            for (const auto& track : cup["tracks"]) names.push_back(track["scene_name"].get<std::string>());
    return names;
}

}  // namespace race_test
