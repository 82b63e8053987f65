#pragma once

namespace velmora {

/// The two hand-over values the track model reads (the game mode and the generated-track flag). They stand in
/// for the scene hand-over record until the data layer provides it; the race writes them when a race is chosen.
struct TrackHandOver {
    /// 0 none, 1 career, 2 quick race.
    static inline int gameMode = 0;
    static inline bool IsGeneratedTrack = false;

    static bool IsCareer() { return gameMode == 1; }
};

}  // namespace velmora
