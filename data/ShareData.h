#pragma once
#include <memory>
#include <string>

#include "data/Cup.h"
#include "data/GameMode.h"
#include "data/Track.h"
#include "engine/core/RunState.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class Racer;

namespace velmora {

/// What crosses from one scene to the next. loadedTrack and curSeason are the campaign's own records: the
/// race writes its results into them. The values are the run's (engine::RunState): a new run starts with none.
class ShareData {
    struct Values {
        GameMode gameMode = GameMode::None;
        std::shared_ptr<Racer> playerRacer;
        std::shared_ptr<Track> loadedTrack;
        std::shared_ptr<Cup> curSeason;
        engine::Vector3 aiCheatFactor{0.0f, 0.0f, 0.0f};
        engine::Color roadTintColor = engine::Color::clear;
        bool IsGeneratedTrack = false;
        int Seed = -1;
        std::string curPlayerCar;
        std::unique_ptr<ShareData> instance;
    };
    static Values& values() { return engine::RunState::Part<Values>(); }

public:
    /// Made on first use; nothing reads it.
    static ShareData* instance();

    static inline GameMode& gameMode = values().gameMode;
    /// The player's racer after a race (outlives the race scene).
    static inline std::shared_ptr<Racer>& playerRacer = values().playerRacer;
    static inline std::shared_ptr<Track>& loadedTrack = values().loadedTrack;
    static inline std::shared_ptr<Cup>& curSeason = values().curSeason;
    static inline engine::Vector3& aiCheatFactor = values().aiCheatFactor;
    /// Clear leaves the road untinted.
    static inline engine::Color& roadTintColor = values().roadTintColor;
    static inline bool& IsGeneratedTrack = values().IsGeneratedTrack;
    /// -1 draws a new generated track; any other value rebuilds that one.
    static inline int& Seed = values().Seed;
    static inline std::string& curPlayerCar = values().curPlayerCar;
};

}  // namespace velmora
