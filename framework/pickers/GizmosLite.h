#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cobrill {

/// Arrow gizmos for scene editing, drawn through GizmoLines in `color`. Angles are degrees.
class GizmosLite {
public:
    static engine::Color& color;

    /// Head strokes turned about the local x axis of the arrow's look rotation.
    static void drawRayArrowXY(const engine::Vector3& pos, const engine::Vector3& direction, float arrowLength,
                               float arrowAngle);
    /// Head strokes turned about the local y axis.
    static void drawRayArrowYZ(const engine::Vector3& pos, const engine::Vector3& direction, float arrowLength,
                               float arrowAngle);
    static void drawLineArrowXY(const engine::Vector3& from, const engine::Vector3& to, float arrowLength = 0.35f,
                                float arrowAngle = 25.0f);
    static void drawLineArrowYZ(const engine::Vector3& from, const engine::Vector3& to, float arrowLength = 0.35f,
                                float arrowAngle = 25.0f);
    static void drawArrowXY(const engine::Vector3& from, const engine::Vector3& to);
};

}  // namespace cobrill
