/*
 * Fetches a road piece's follow-up sequence by name or by random draw, handing out copies of the
 * name lists.
 */
#include "track/RoadElementData.h"

#include <stdexcept>

#include "track/TrackRandom.h"

namespace velmora {

std::vector<std::string> RoadElementData::getSecuence(const std::string& secuenceName) const {
    for (const auto& preset : presets)
        if (preset && preset->name() == secuenceName) return preset->presets();
    throw std::runtime_error("Cannot find preset by name '" + secuenceName + "'.");
}

std::vector<std::string> RoadElementData::getRandomSecuence(TrackRandom& random) const {
    // Without presets no draw is taken, so later draws from the same source are unaffected.
    if (presets.empty()) return {};
    const auto& preset = presets[static_cast<size_t>(random.Pick(static_cast<int>(presets.size())))];
    return preset ? preset->presets() : std::vector<std::string>{};
}

}  // namespace velmora
