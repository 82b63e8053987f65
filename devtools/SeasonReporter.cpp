/*
 * Prints a table of the first campaign's seasons to the log. Awake fetches the campaigns and Start
 * walks the fixed list of titles, matching title i with season i and letting getSeasonData build
 * the text for each season found.
 */
#include "devtools/SeasonReporter.h"

#include "data/DataManager.h"
#include "data/EnumCar.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/platform/Formatter.h"

namespace velmora {

void SeasonReporter::Awake() { _compaings = DataManager::GetCompaings(); }

void SeasonReporter::Start() {
    engine::Log::Warning("Seasons:");
    // Without a campaign the season count is 0, so each title gets its "no season" warning and
    // nothing is dereferenced.
    const Compaing* compaing = _compaings.empty() ? nullptr : _compaings[0].get();
    const std::size_t seasons = compaing ? compaing->cups.size() : 0;
    for (std::size_t i = 0; i < std::size(kSeasonTitles); ++i) {
        // Authored data may hold fewer seasons than the report knows titles for.
        if (i >= seasons || !compaing->cups[i]) {
            engine::Log::Warning(std::string("SeasonReporter: no season ") + std::to_string(i) + " for '" +
                                 kSeasonTitles[i] + "'");
            continue;
        }
        engine::Log::Info(kSeasonTitles[i]);
        engine::Log::Info(getSeasonData(*compaing->cups[i]));
    }
}

std::string SeasonReporter::getSeasonData(const Cup& cup) {
    std::string data;
    for (const auto& track : cup.tracks) {
        if (!track) continue;
        std::string opponents;
        int count = 0;
        int levels = 0;
        for (const auto& spawn : track->spawns) {
            // An empty spawn entry counts neither as an opponent nor towards the mean.
            if (!spawn) continue;
            // Each entry ends in a comma and a space; the loop below trims them after the last
            // one.
            opponents += std::string(EnumCarName(spawn->spawnCar)) + "[" + std::to_string(spawn->upgradeLvl) + "], ";
            ++count;
            levels += spawn->upgradeLvl;
        }
        while (!opponents.empty() && (opponents.back() == ',' || opponents.back() == ' ')) opponents.pop_back();
        // Upgrade levels 2, 3 and 3 give 8 / 3, printed as 2.667. A track without opponents gives
        // 0 instead of dividing by zero.
        const float mean = count > 0 ? static_cast<float>(levels) / static_cast<float>(count) : 0.0f;
        data += track->name + "\t" + opponents + "\t" + std::to_string(track->lapsCount) + "\t" +
                std::to_string(count) + "\t" + engine::Formatter::FormatNumber(mean, "0.000") + "\t" +
                std::to_string(track->cashPrize) + "\n";
    }
    return data;
}

ENGINE_REGISTER_COMPONENT(SeasonReporter) {}

}  // namespace velmora
