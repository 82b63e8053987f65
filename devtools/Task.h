#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Track.h"

namespace velmora {

class Level;

/// A job that walks through the race scenes of a season, one step per loaded scene. Nothing in the game
/// creates one; a developer runs it from a debugger or a scratch scene.
class Task {
public:
    virtual ~Task() = default;
    virtual void Start(Level* level) { (void)level; }
    virtual void Report() {}
    virtual void Finish() {}

protected:
    /// The step both measuring tasks share: with --dev and in a race scene, notes the current track's figure,
    /// then loads the next track's scene (by the track's name), or reports and returns to the garage.
    static void measure(Level* level, const std::vector<std::shared_ptr<::Track>>& tracks, int& trackIndex,
                        std::string& report, const char* tool, const std::function<std::string(const ::Track&)>& figure,
                        const std::function<void()>& reportAll);
};

}  // namespace velmora
