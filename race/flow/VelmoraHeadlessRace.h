#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace velmora {

/// One race without a window, for tests and benchmarks: the track is handed over as the track list would, the
/// pause panel's countdown starts the race, and the standings come back at the finish of every racer or at a
/// time limit. With autopilot the player's car is driven at its controls (`Autopilot`; a test aid, not a game
/// feature).
class VelmoraHeadlessRace {
public:
    /// A day of simulated racing: far beyond any race, small enough to count in frames.
    static constexpr float kMaxTimeLimitSeconds = 86400.0f;

    struct Options {
        /// A campaign track's scene key, such as "03-sunny_coast". Ignored when the hand-over is ready.
        std::string track;
        /// The hand-over is already written (a quick race set up by its page): race what it holds.
        bool handOverReady = false;
        /// Laps of the race; the track's own count when 0 or less.
        int laps = 0;
        /// Seed of the global random generator; drawn when negative.
        long long seed = -1;
        bool autopilot = false;
        /// When a scene without the pause panel's countdown is started; a scene with one starts when its lights do.
        float countdownSeconds = 3.0f;
        /// Above 0 and at most kMaxTimeLimitSeconds.
        float timeLimitSeconds = 600.0f;
        float frameTime = 1.0f / 60.0f;
    };
    struct Standing {
        int place = 0;
        std::string name;
        std::string car;
        bool finished = false;
        float raceTime = 0.0f;
        float bestLap = 0.0f;
        /// Boosters the car's slot took from the pads, and charges it used.
        int boostersPicked = 0;
        int boostersFired = 0;
    };
    struct Result {
        bool ok = false;
        std::string error;
        std::string track;
        /// The scene the race ran in.
        std::string scene;
        long long seed = 0;
        /// The generated track's seed after the set-up; -1 on an authored track.
        long long trackSeed = -1;
        int laps = 0;
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
        long long frames = 0;
        /// The track's scene was missing and was assembled in code.
        bool builtInCode = false;
        std::vector<Standing> standings;
    };
    /// Loads the save and the catalogue and makes sure the player owns a car, which becomes the hand-over's
    /// player car (the first of the catalogue). False with `error` set when the catalogue is empty.
    static bool PreparePlayer(std::string& error);
    /// PreparePlayer, then the quick-race hand-over on `theme` as the garage's mode choice and the quick-race
    /// page write it (QuickRaceHandOver). A `trackSeed` in 1..LevelRace::kMaxSeed rebuilds that generated track;
    /// otherwise the race draws one. False, with `error` set, when there is no car or no such theme.
    static bool PrepareQuickRace(const std::string& theme, std::string& error, long long trackSeed = -1);
    /// Hands the track over as the track list would and switches `engine` to its race scene. Fills result's
    /// track, seed, laps and builtInCode; false with result.error set when the track cannot be raced. The window
    /// and the headless run both start here.
    static bool Launch(engine::Engine& engine, const Options& options, Result& result);
    /// Runs the race in `engine` (which has its modules already).
    static Result Run(engine::Engine& engine, const Options& options);
    /// One JSON object: track, seed (and the track's seed on a generated track), laps, simulated and wall seconds, frames and the standings.
    static std::string ToJson(const Result& result);
};

}  // namespace velmora
