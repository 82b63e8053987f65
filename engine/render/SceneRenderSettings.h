#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderView.h"

namespace engine {

/// A scene's own ambient light and fog: copied into RenderSettings while enabled, which go back to their
/// defaults when it goes, so the next scene does not inherit them.
class SceneRenderSettings : public Component {
    ENGINE_COMPONENT(SceneRenderSettings)
public:
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight = Color(0.4f, 0.4f, 0.45f, 1);

    void OnEnable() override;
    void OnDisable() override;

    /// The settings in force, or null.
    static SceneRenderSettings* current() { return current_; }

private:
    static inline SceneRenderSettings* current_ = nullptr;
};

}  // namespace engine
