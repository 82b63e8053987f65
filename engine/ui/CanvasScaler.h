#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

/// How a canvas maps its reference layout onto the screen.
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// Used by ScaleWithScreenSize: the screen size the layout was authored for.
    Vector2 referenceResolution{800, 600};
    /// 0 follows the width, 1 the height; values between blend the two on a log scale.
    float matchWidthOrHeight = 0.0f;

    /// Screen pixels per canvas unit for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
