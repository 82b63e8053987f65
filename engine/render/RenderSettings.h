#pragma once
#include "engine/math/Color.h"
#include "engine/render/RenderView.h"

namespace engine {

/// Scene-wide look: ambient light and fog.
class RenderSettings {
public:
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static Color ambientLight;
    /// Back to the defaults (no fog, grey ambient).
    static void Reset();
};

}  // namespace engine
