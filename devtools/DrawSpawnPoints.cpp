/*
 * Draws a wire sphere of radius 1 at each direct child, coloured by its index.
 */
#include "devtools/DrawSpawnPoints.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "framework/pickers/GizmoLines.h"

namespace velmora {

void DrawSpawnPoints::OnDrawGizmos() {
    const int n = transform()->childCount();
    for (int i = 0; i < n; ++i) {
        // With 4 children the blend factors are 0, 0.25, 0.5 and 0.75; without children the loop
        // never divides.
        _lerpColor = engine::Color::Lerp(startColor, endColor, static_cast<float>(i) / static_cast<float>(n));
        cobrill::GizmoLines::DrawWireSphere(transform()->GetChild(i)->position(), 1.0f, _lerpColor);
    }
}

ENGINE_REGISTER_COMPONENT(DrawSpawnPoints) {
    type.field("startColor", &DrawSpawnPoints::startColor).field("endColor", &DrawSpawnPoints::endColor);
}

}  // namespace velmora
