/*
 * Gathers this object and its active descendants into a flat list, then draws a sphere and an
 * incoming arrow for each entry after the first. The list is rebuilt at every drawing, so changes
 * in the hierarchy show up at the next one.
 */
#include "devtools/DrawWaypoints.h"

#include <string>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "framework/pickers/GizmoLines.h"
#include "framework/pickers/GizmosLite.h"

namespace velmora {

namespace {
// Adds a parent before its children. An inactive child is skipped with its whole subtree, while
// the object passed in is added unchecked.
void collect(engine::GameObject* go, std::vector<engine::Ref<engine::GameObject>>& out) {
    out.emplace_back(go);
    for (engine::Transform* child : go->transform()->children()) {
        engine::GameObject* c = child->gameObject();
        if (c != nullptr && c->activeInHierarchy()) collect(c, out);
    }
}
}  // namespace

void DrawWaypoints::OnDrawGizmos() {
    points.clear();
    collect(gameObject(), points);
    const std::size_t count = points.size();
    // Entry 0 is this object itself, not a waypoint, so drawing needs at least two entries. With
    // waypoints 1 to 3 the arrows run 3 to 1, 1 to 2 and 2 to 3.
    if (count < 2) return;
    const engine::Color previous = cobrill::GizmosLite::color;
    for (std::size_t i = 1; i < count; ++i) {
        engine::GameObject* point = points[i].get();
        if (nameCorrection) point->SetName("Waypoint_" + std::to_string(i));
        _lerpColor = engine::Color::Lerp(startColor, endColor, static_cast<float>(i) / static_cast<float>(count));
        const engine::Vector3 to = point->transform()->position();
        // Spheres are recorded as outlines: the recorder has no solid shapes.
        cobrill::GizmoLines::DrawWireSphere(to, 1.0f, _lerpColor);
        // The first arrow comes from the last point, closing the loop.
        engine::GameObject* from = points[i == 1 ? count - 1 : i - 1].get();
        cobrill::GizmosLite::color = _lerpColor;
        cobrill::GizmosLite::drawLineArrowYZ(from->transform()->position(), to, kArrowLength, kArrowAngle);
    }
    // The gizmo colour is shared by other drawing code, so the old value is put back.
    cobrill::GizmosLite::color = previous;
}

ENGINE_REGISTER_COMPONENT(DrawWaypoints) {
    type.field("startColor", &DrawWaypoints::startColor)
        .field("endColor", &DrawWaypoints::endColor)
        .field("nameCorrection", &DrawWaypoints::nameCorrection);
}

}  // namespace velmora
