/*
 * Collects debug lines and spheres in global stores for a reader to fetch through lines() and
 * spheres(). Shapes are recorded only while enabled and pile up until Clear().
 */
#include "framework/pickers/GizmoLines.h"

namespace cobrill {

namespace {
bool gEnabled = false;
// A function-local static exists from its first use, whatever the static initialisation order.
std::vector<GizmoLines::Line>& lineStore() {
    static std::vector<GizmoLines::Line> store;
    return store;
}
std::vector<GizmoLines::Sphere>& sphereStore() {
    static std::vector<GizmoLines::Sphere> store;
    return store;
}
}  // namespace

engine::Color GizmoLines::color = engine::Color::white;

bool GizmoLines::enabled() { return gEnabled; }
// Switching off stops new recording but keeps the shapes already stored.
void GizmoLines::SetEnabled(bool value) { gEnabled = value; }

// The parameter hides the static member `color`, so the line takes the colour passed in.
void GizmoLines::DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) {
    if (gEnabled) lineStore().push_back({from, to, color});
}

void GizmoLines::DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color) {
    if (gEnabled) sphereStore().push_back({center, radius, color});
}

// Refers to the live store: later draws and Clear() change what the caller sees.
const std::vector<GizmoLines::Line>& GizmoLines::lines() { return lineStore(); }
const std::vector<GizmoLines::Sphere>& GizmoLines::spheres() { return sphereStore(); }

void GizmoLines::Clear() {
    lineStore().clear();
    sphereStore().clear();
}

}  // namespace cobrill
