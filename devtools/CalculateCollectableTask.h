#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Track.h"
#include "devtools/Task.h"

namespace velmora {

/// Counts the collectable caps of every track of a season, one race scene after another.
class CalculateCollectableTask : public Task {
public:
    CalculateCollectableTask(std::string season, std::vector<std::shared_ptr<::Track>> tracks);

    void Start(Level* level) override;
    /// Logs the season name and the figures gathered so far.
    void Report() override;

    /// The active collectable caps of the loaded scenes.
    static int collectableCount();

    std::string _season;
    std::vector<std::shared_ptr<::Track>> _tracks;
    int _trackIndex = 0;
    std::string _report;
};

}  // namespace velmora
