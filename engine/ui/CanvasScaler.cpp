#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    float s = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
            return 1.0f;
        // Blending in log space makes a 2x wider and 2x shorter screen average to a factor of 1.
        float lw = std::log2(screenWidth / referenceResolution.x);
        float lh = std::log2(screenHeight / referenceResolution.y);
        s = std::exp2(Mathf::Lerp(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
    }
    return (std::isfinite(s) && s > 0) ? s : 1.0f;
}

}  // namespace engine
