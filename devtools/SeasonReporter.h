#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Compaing.h"
#include "engine/core/Component.h"

namespace velmora {

/// Logs the tracks of the first four seasons of the campaign, one tab-separated line per track: name,
/// opponents with their upgrade levels, laps, opponent count, mean upgrade level and cash prize.
class SeasonReporter : public engine::Component {
    ENGINE_COMPONENT(SeasonReporter)
public:
    /// The headings of seasons 0 to 3 of campaign 0.
    static constexpr const char* kSeasonTitles[] = {"01 Beginners:", "02 Derby:", "03 Twenty Century:",
                                                    "04 Winter Olimpics:"};

    void Awake() override;
    void Start() override;

    /// One line per track; empty for a season without tracks.
    static std::string getSeasonData(const Cup& cup);

    std::vector<std::shared_ptr<Compaing>> _compaings;
};

}  // namespace velmora
