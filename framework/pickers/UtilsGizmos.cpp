/*
 * Records an arrow as three segments: the full shaft and two head strokes that start at its
 * middle. The line form only works out the direction and passes it on.
 */
#include "framework/pickers/UtilsGizmos.h"

#include "engine/math/Quaternion.h"
#include "framework/pickers/GizmoLines.h"

namespace velmora {

void UtilsGizmos::DrawLineArrowYZ(const engine::Vector3& from, const engine::Vector3& to, float arrowLength,
                                  float arrowAngle) {
    DrawRayArrowYZ(from, to - from, arrowLength, arrowAngle);
}

void UtilsGizmos::DrawRayArrowYZ(const engine::Vector3& pos, const engine::Vector3& direction, float arrowLength,
                                 float arrowAngle) {
    cobrill::GizmoLines::DrawLine(pos, pos + direction, cobrill::GizmoLines::color);
    const engine::Vector3 middle = pos + direction * 0.5f;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
    for (float sign : {1.0f, -1.0f}) {
        // The strokes point backwards, `arrowAngle` to either side: 25 gives turns of 205 and 155
        // degrees. On a shaft from z 0 to z 4 they start at z 2.
        const engine::Vector3 stroke =
            look * engine::Quaternion::AngleAxis(180.0f + sign * arrowAngle, engine::Vector3::up) *
            engine::Vector3::forward;
        cobrill::GizmoLines::DrawLine(middle, middle + stroke * arrowLength, cobrill::GizmoLines::color);
    }
}

}  // namespace velmora
