#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cobrill {

/// Where the editor-only gizmo helpers draw. There is no scene editor, so drawing is recorded as plain
/// segments and spheres, and only while a developer tool has switched recording on; otherwise it costs nothing.
class GizmoLines {
public:
    struct Line {
        engine::Vector3 from;
        engine::Vector3 to;
        engine::Color color;
    };
    struct Sphere {
        engine::Vector3 center;
        float radius = 0;
        engine::Color color;
    };

    /// The colour of callers that draw in "the current gizmo colour".
    static engine::Color& color;

    static bool enabled();
    static void SetEnabled(bool value);

    static void DrawLine(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color);
    static void DrawWireSphere(const engine::Vector3& center, float radius, const engine::Color& color);

    static const std::vector<Line>& lines();
    static const std::vector<Sphere>& spheres();
    /// Forgets what was drawn, as a viewer does before each frame's drawing.
    static void Clear();
};

}  // namespace cobrill
