/*
 * Takes one step of a walk through race scenes, keeping the position and the growing report in the
 * caller's variables, which must therefore survive each scene change.
 */
#include "devtools/Task.h"

#include "data/SettingManager.h"
#include "devtools/DevOnly.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "race/flow/Velmora.h"

namespace velmora {

void Task::measure(Level* level, const std::vector<std::shared_ptr<::Track>>& tracks, int& trackIndex,
                   std::string& report, const char* tool, const std::function<std::string(const ::Track&)>& figure,
                   const std::function<void()>& reportAll) {
    if (!DevOnly::allowed(tool)) return;
    // Each race costs a charge; a full battery keeps the walk from stopping in the garage.
    SettingManager::data().charge = 10;
    if (dynamic_cast<Velmora*>(level) == nullptr) return;
    const int count = static_cast<int>(tracks.size());
    // A bad index or null entry is only logged, and the walk goes on: from -1 the next step loads
    // track 0.
    if (trackIndex >= 0 && trackIndex < count && tracks[static_cast<std::size_t>(trackIndex)]) {
        const ::Track& track = *tracks[static_cast<std::size_t>(trackIndex)];
        report += track.name + "\t" + figure(track) + "\n";
    } else {
        engine::Log::Error(std::string(tool) + ": no track at index " + std::to_string(trackIndex));
    }
    // With three tracks, index 2 gives 3 < 3, so the walk ends and reports. A null next entry ends
    // it early too.
    if (trackIndex + 1 < count && tracks[static_cast<std::size_t>(trackIndex + 1)]) {
        ++trackIndex;
        engine::SceneManager::LoadScene(tracks[static_cast<std::size_t>(trackIndex)]->name);
        return;
    }
    reportAll();
    engine::SceneManager::LoadScene("Garage");
}

}  // namespace velmora
