/*
 * Counts the CollectableCapController components in the loaded scenes for the tracks of one
 * season. Start passes the track list, the index, the report text and two callbacks to measure():
 * the first returns the current count as text, the second prints the report through Report.
 */
#include "devtools/CalculateCollectableTask.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "race/boosters/CollectableCapController.h"

namespace velmora {

CalculateCollectableTask::CalculateCollectableTask(std::string season, std::vector<std::shared_ptr<::Track>> tracks)
    : _season(std::move(season)), _tracks(std::move(tracks)) {
    engine::Log::Info("CalculateCollectableTask Created");
}

void CalculateCollectableTask::Start(Level* level) {
    measure(level, _tracks, _trackIndex, _report, "CalculateCollectableTask",
            [](const ::Track&) { return std::to_string(collectableCount()); }, [this] { Report(); });
}

void CalculateCollectableTask::Report() {
    engine::Log::Info(_season + ":");
    engine::Log::Info(_report);
}

// Searches from the root objects down, so a cap is found under exactly one root and is not counted
// twice.
int CalculateCollectableTask::collectableCount() {
    std::size_t count = 0;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            count += root->GetComponentsInChildren<CollectableCapController>().size();
    return static_cast<int>(count);
}

}  // namespace velmora
