#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderQueue;
class RenderTexture;

/// Texels along each side of the directional light's shadow map.
inline constexpr int kShadowMapSize = 1024;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Everything a backend needs to draw one camera: its matrices (projection already in OpenGL clip space), its
/// target, the visible draws, the shadow casters and the scene's light and fog.
struct RenderView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Rect pixelRect;               ///< in target pixels, origin lower left
    RenderTexture* target = nullptr;  ///< null: the screen
    int targetWidth = 0, targetHeight = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    const RenderQueue* queue = nullptr;

    bool hasLight = false;
    Vector3 lightDirection{0, -1, 0};  ///< the way the light travels
    Color lightColor = Color::white;
    float lightIntensity = 1;
    bool shadows = false;
    bool softShadows = true;
    float shadowStrength = 1;
    float shadowBias = 0.05f;
    Matrix4x4 shadowViewProjection;
    const RenderQueue* shadowQueue = nullptr;

    Color ambient;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor;
    float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
};

}  // namespace engine
