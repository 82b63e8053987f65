#pragma once

namespace engine {

/// Quality level (0 = effects off: no shadows) and how far shadows reach from the camera.
class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    static float shadowDistance;
    static bool shadowsEnabled() { return GetQualityLevel() > 0; }
};

}  // namespace engine
