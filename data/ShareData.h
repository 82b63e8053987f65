#pragma once
#include <memory>
#include <string>

#include "data/Cup.h"
#include "data/GameMode.h"
#include "data/Track.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class Racer;

namespace velmora {

/// What crosses from one scene to the next. loadedTrack and curSeason are the campaign's own records: the
/// race writes its results into them.
class ShareData {
public:
    /// Made on first use; nothing reads it.
    static ShareData* instance();

    static inline GameMode gameMode = GameMode::None;
    /// The player's racer after a race (outlives the race scene).
    static inline std::shared_ptr<Racer> playerRacer;
    static inline std::shared_ptr<Track> loadedTrack;
    static inline std::shared_ptr<Cup> curSeason;
    static inline engine::Vector3 aiCheatFactor{0.0f, 0.0f, 0.0f};
    /// Clear leaves the road untinted.
    static inline engine::Color roadTintColor = engine::Color::clear;
    static inline bool IsGeneratedTrack = false;
    /// -1 draws a new generated track; any other value rebuilds that one.
    static inline int Seed = -1;
    static inline std::string curPlayerCar;

    /// Back to the values at process start (tests).
    static void ResetForTests();

private:
    static inline std::unique_ptr<ShareData> _instance;
};

}  // namespace velmora
