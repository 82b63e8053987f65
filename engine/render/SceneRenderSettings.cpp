/*
 * Copies a scene's fog and ambient light into the global RenderSettings once per enable.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void SceneRenderSettings::OnEnable() {
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientLight = ambientLight;
    current_ = this;
}

void SceneRenderSettings::OnDisable() {
    // If another instance was enabled later, its values are in force and must survive this one's
    // going.
    if (current_ != this) return;
    RenderSettings::Reset();
    current_ = nullptr;
}

}  // namespace engine
