#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// Binds the console's switches "FPS" and "Stats" to the frame-rate and statistics overlays. Survives scene
/// loads; each scene start switches the overlays off, and a change of the switch brings them back.
class ConsoleVariables : public engine::Component {
    ENGINE_COMPONENT(ConsoleVariables)
public:
    static constexpr const char* FpsPanel = "FPS";
    static constexpr const char* StatsPanel = "Stats";

    void Awake() override;
    void OnDestroy() override;

private:
    static void onFpsChanged(bool value);
    static void onStatsChanged(bool value);
};

}  // namespace velmora
