/*
 * Keeps one global visibility flag and builds the spinner's mesh from the time alone. Build does
 * not look at the flag, so its caller decides with isShowing.
 */
#include "engine/ui/BusyIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/UiMesh.h"

namespace engine {

namespace {
bool& showing() {
    static bool s = false;
    return s;
}
}  // namespace

// A flag, not a count: one Hide ends any number of Show calls.
void BusyIndicator::Show() { showing() = true; }
void BusyIndicator::Hide() { showing() = false; }
bool BusyIndicator::isShowing() { return showing(); }

void BusyIndicator::Build(UiMesh& mesh, float w, float h, float time) {
    constexpr int kSpokes = 12;
    float radius = std::min(w, h) * 0.06f;
    Vector2 c(w * 0.5f, h * 0.5f);
    // One turn per second in twelve steps: at 0.5 s the lead is spoke 6.
    int lead = static_cast<int>(std::floor(time * kSpokes)) % kSpokes;
    mesh.BeginCommand(nullptr, 1.0f, false, Rect());
    for (int i = 0; i < kSpokes; ++i) {
        // Spokes fade behind the leading one, so the wheel seems to turn clockwise.
        int age = (lead - i + kSpokes) % kSpokes;
        // The leading spoke has alpha 255, the next 239 and the oldest, at age 11, 72.
        auto alpha = static_cast<uint8_t>(255 - age * 200 / kSpokes);
        float a = -static_cast<float>(i) / kSpokes * 2 * Mathf::PI + Mathf::PI / 2;
        Vector2 dir(std::cos(a), std::sin(a)), side(-dir.y * radius * 0.09f, dir.x * radius * 0.09f);
        Vector2 inner = c + dir * (radius * 0.45f), outer = c + dir * radius;
        Vector2 p[4] = {inner - side, outer - side, outer + side, inner + side};
        Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh.AddQuad(p, uv, Color32(255, 255, 255, alpha));
    }
    mesh.EndCommand();
}

}  // namespace engine
