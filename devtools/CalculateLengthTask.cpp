/*
 * Measures the lap count and lap length of a season's tracks. Start passes measure() a callback
 * that joins both figures with a tab, for example "3", tab, "812", and another that calls Report.
 * The length comes from the loaded level and not from the track data, so the level must be in
 * place when the callback runs.
 */
#include "devtools/CalculateLengthTask.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "track/GraphPath.h"
#include "track/TrackPath.h"

namespace velmora {

CalculateLengthTask::CalculateLengthTask(std::string season, std::vector<std::shared_ptr<::Track>> tracks)
    : _season(std::move(season)), _tracks(std::move(tracks)) {
    engine::Log::Info("CalculateLengthTask Created");
}

void CalculateLengthTask::Start(Level* level) {
    measure(level, _tracks, _trackIndex, _report, "CalculateLengthTask",
            [](const ::Track& track) { return std::to_string(track.lapsCount) + "\t" + std::to_string(lapLength()); },
            [this] { Report(); });
}

void CalculateLengthTask::Report() {
    engine::Log::Info(_season + ":");
    engine::Log::Info(_report);
}

int CalculateLengthTask::lapLength() {
    engine::GameObject* path = engine::GameObject::Find("Level/Path");
    GraphPath* graph = path ? path->GetComponent<GraphPath>() : nullptr;
    if (graph == nullptr) {
        engine::Log::Error("CalculateLengthTask: the level has no waypoint graph at 'Level/Path'.");
        return 0;
    }
    graph->Init();
    const WaypointList lap = graph->GetLapPath(false, true);
    if (lap.empty()) return 0;
    const TrackPath trackPath(lap);
    // In the default rounding mode 812.5 becomes 812 and 813.5 becomes 814.
    return static_cast<int>(std::nearbyint(trackPath.GetLenghtPath()));
}

}  // namespace velmora
