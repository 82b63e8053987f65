/*
 * Builds arrows out of three GizmoLines segments: a shaft and two head strokes that start at the
 * tip. The line forms turn their end points into a position and direction, the ray forms choose
 * the axis the head opens about, and drawArrow does the geometry. The colour is read at each draw,
 * so it must be set beforehand.
 */
#include "framework/pickers/GizmosLite.h"

#include "engine/core/RunState.h"
#include "engine/math/Quaternion.h"
#include "framework/pickers/GizmoLines.h"

namespace cobrill {

namespace {
struct RunValues {
    engine::Color color = engine::Color::white;
};
}  // namespace

engine::Color& GizmosLite::color = engine::RunState::Part<RunValues>().color;

namespace {

// Rays this short would draw a head with no shaft.
constexpr float kMinSqrLength = 0.005f;

void drawArrow(const engine::Vector3& pos, const engine::Vector3& direction, float arrowLength, float arrowAngle,
               bool aboutX) {
    // Compares squared lengths, so directions up to about 0.07 units long draw nothing. This also
    // keeps a zero direction away from LookRotation.
    if (direction.sqrMagnitude() <= kMinSqrLength) return;
    const engine::Vector3 tip = pos + direction;
    GizmoLines::DrawLine(pos, tip, GizmosLite::color);
    const engine::Vector3 axis = aboutX ? engine::Vector3::right : engine::Vector3::up;
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction, engine::Vector3::left);
    for (float sign : {1.0f, -1.0f}) {
        // Forward turned by 180 degrees points back down the shaft, and the angle opens the head
        // to either side: 20 gives strokes at 200 and 160 degrees. The look rotation then carries
        // them from the arrow's local frame into that of the direction.
        const engine::Vector3 stroke =
            look * engine::Quaternion::AngleAxis(180.0f + sign * arrowAngle, axis) * engine::Vector3::forward;
        GizmoLines::DrawLine(tip, tip + stroke * arrowLength, GizmosLite::color);
    }
}

}  // namespace

void GizmosLite::drawRayArrowXY(const engine::Vector3& pos, const engine::Vector3& direction, float arrowLength,
                                float arrowAngle) {
    drawArrow(pos, direction, arrowLength, arrowAngle, true);
}

void GizmosLite::drawRayArrowYZ(const engine::Vector3& pos, const engine::Vector3& direction, float arrowLength,
                                float arrowAngle) {
    drawArrow(pos, direction, arrowLength, arrowAngle, false);
}

void GizmosLite::drawLineArrowXY(const engine::Vector3& from, const engine::Vector3& to, float arrowLength,
                                 float arrowAngle) {
    drawRayArrowXY(from, to - from, arrowLength, arrowAngle);
}

void GizmosLite::drawLineArrowYZ(const engine::Vector3& from, const engine::Vector3& to, float arrowLength,
                                 float arrowAngle) {
    drawRayArrowYZ(from, to - from, arrowLength, arrowAngle);
}

void GizmosLite::drawArrowXY(const engine::Vector3& from, const engine::Vector3& to) {
    drawRayArrowXY(from, to - from, 0.2f, 20.0f);
}

}  // namespace cobrill
