#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Track.h"
#include "devtools/Task.h"

namespace velmora {

/// Measures the laps and the lap length of every track of a season, one race scene after another.
class CalculateLengthTask : public Task {
public:
    CalculateLengthTask(std::string season, std::vector<std::shared_ptr<::Track>> tracks);

    void Start(Level* level) override;
    /// Logs the season name and the figures gathered so far.
    void Report() override;
    void Finish() override {}

    /// The lap length of the loaded level's race graph ("Level/Path"), rounded half to even; 0 without one.
    static int lapLength();

    std::string _season;
    std::vector<std::shared_ptr<::Track>> _tracks;
    int _trackIndex = 0;
    std::string _report;
};

}  // namespace velmora
