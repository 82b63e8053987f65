/*
 * Records lines and wire spheres in two lists that a viewer can read back and clear. The lists,
 * the recording switch and the current colour share one RunState part, reached through run(). Draw
 * calls append only while the switch is on.
 */
#include "framework/pickers/GizmoLines.h"

#include "engine/core/RunState.h"

namespace cobrill {

namespace {
struct RunValues {
    bool enabled = false;
    std::vector<GizmoLines::Line> lines;
    std::vector<GizmoLines::Sphere> spheres;
    engine::Color color = engine::Color::white;
};
RunValues& run() { return engine::RunState::Part<RunValues>(); }
std::vector<GizmoLines::Line>& lineStore() { return run().lines; }
std::vector<GizmoLines::Sphere>& sphereStore() { return run().spheres; }
}  // namespace

// Refers to the colour inside the run values, so a write through it changes what run() returns.
engine::Color& GizmoLines::color = run().color;

bool GizmoLines::enabled() { return run().enabled; }
void GizmoLines::SetEnabled(bool value) { run().enabled = value; }

void GizmoLines::DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color) {
    if (enabled()) lineStore().push_back({from, to, color});
}

void GizmoLines::DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color) {
    if (enabled()) sphereStore().push_back({center, radius, color});
}

const std::vector<GizmoLines::Line>& GizmoLines::lines() { return lineStore(); }
const std::vector<GizmoLines::Sphere>& GizmoLines::spheres() { return sphereStore(); }

// Empties both lists but leaves the switch and the current colour as they are.
void GizmoLines::Clear() {
    lineStore().clear();
    sphereStore().clear();
}

}  // namespace cobrill
