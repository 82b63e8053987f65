#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// Binds the console's switches "FPS" and "Stats" to the frame-rate and statistics overlays. Survives scene
/// loads; each scene start switches the overlays off, and a change of the switch brings them back. One lives
/// for the process: the copy a scene brings again (the garage is visited many times) removes itself.
class ConsoleVariables : public engine::Component {
    ENGINE_COMPONENT(ConsoleVariables)
public:
    static constexpr const char* FpsPanel = "FPS";
    static constexpr const char* StatsPanel = "Stats";

    void Awake() override;
    void OnDestroy() override;

    /// The live one, or null.
    static ConsoleVariables* live();

private:
    static void onFpsChanged(bool value);
    static void onStatsChanged(bool value);
};

}  // namespace velmora
