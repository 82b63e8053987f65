/*
 * Holds fog and ambient light as static values, which RenderModule copies into each view it
 * builds. Reset() repeats the initial values below, so a new default must be changed in both
 * places.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1);
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1);

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = Color(0.4f, 0.4f, 0.45f, 1);
}

}  // namespace engine
