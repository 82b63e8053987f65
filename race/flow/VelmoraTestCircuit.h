#pragma once
#include <string>

namespace velmora {

/// A race scene assembled in code, for headless races, tests and benchmarks while the authored track scenes
/// are missing: a closed ring of road boxes with its waypoint graph, six grid slots behind the start, a level
/// info, the level object (scene controller, race level, referee, menu) and box-bodied car templates.
class VelmoraTestCircuit {
public:
    static constexpr const char* kSceneName = "TestCircuit";
    static constexpr float kRadius = 100.0f;
    static constexpr int kWaypoints = 16;
    static constexpr int kSlots = 6;
    /// The layer the cars' ground probe sees.
    static constexpr int kRoadLayer = 8;

    struct Options {
        /// The scene controller and fade overlay (off: the race level and the referee alone, for tests).
        bool withController = true;
        int slots = kSlots;
    };

    /// Registers the circuit as the scene `sceneName` (a track's scene key, or kSceneName).
    static void Register(const std::string& sceneName, const Options& options);
    static void Register(const std::string& sceneName) { Register(sceneName, Options{}); }
    /// Builds the circuit into the active scene.
    static void Build(const Options& options);
};

}  // namespace velmora
