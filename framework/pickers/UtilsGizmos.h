#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace velmora {

/// Arrows with their head half-way along, for track waypoints; drawn through cobrill::GizmoLines in its current colour.
class UtilsGizmos {
public:
    static void DrawLineArrowYZ(const engine::Vector3& from, const engine::Vector3& to, float arrowLength,
                                float arrowAngle);
    static void DrawRayArrowYZ(const engine::Vector3& pos, const engine::Vector3& direction,
                               float arrowLength, float arrowAngle);
};

}  // namespace velmora
