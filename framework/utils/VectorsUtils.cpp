/*
 * Pure vector geometry without shared state, in two groups. The segment functions build on
 * ProjectPointLine, which keeps its result between the two ends. The angle functions combine an
 * unsigned angle with the sign from AngleDir, and Vel360 scales the signed result for use as a
 * steering value.
 */
#include "framework/utils/VectorsUtils.h"

#include "engine/math/Mathf.h"

using engine::Vector3;

Vector3 VectorsUtils::ProjectPointLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd) {
    Vector3 d = lineEnd - lineStart;
    const float m = d.magnitude();
    const Vector3 r = point - lineStart;
    // Below this length the direction stays undivided, which avoids dividing by zero; the clamp to
    // m then keeps the result at the start.
    if (m > 1e-6f) d = d / m;
    // Distance along the segment, held to its ends: from (0,0,0) to (10,0,0), the point (12,5,0)
    // gives 12, clamped to 10, so the end is returned.
    const float k = engine::Mathf::Clamp(Vector3::Dot(d, r), 0.0f, m);
    return lineStart + d * k;
}

float VectorsUtils::DistancePointLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd) {
    return (ProjectPointLine(point, lineStart, lineEnd) - point).magnitude();
}

Vector3 VectorsUtils::ProjectPointLineDirOffset(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd,
                                                float dirOffset) {
    const Vector3 dir = (lineEnd - lineStart).normalized();
    // The shifted point is projected with the same clamp, so a large offset stops at an end of the
    // segment.
    return ProjectPointLine(point + dir * dirOffset, lineStart, lineEnd);
}

Vector3 VectorsUtils::MiddlePositionBeetwenTwoPoint(float dist, const Vector3& lineStart, const Vector3& lineEnd) {
    const float length = Vector3::Distance(lineStart, lineEnd);
    // A zero length would give NaN, which poisons whatever steers towards the result.
    if (length <= 0.0f) return lineStart;
    return Vector3::Lerp(lineStart, lineEnd, engine::Mathf::Clamp01(dist / length));
}

float VectorsUtils::AngleDir(const Vector3& fwd, const Vector3& targetDir, const Vector3& up) {
    // The cross product flips when the target changes sides; parallel and opposite directions give
    // 0.
    const float dir = Vector3::Dot(Vector3::Cross(fwd, targetDir), up);
    if (dir > 0.0f) return 1.0f;
    if (dir < 0.0f) return -1.0f;
    return 0.0f;
}

float VectorsUtils::Angle360(const Vector3& fwd, const Vector3& targetDir, const Vector3& up) {
    const float angle = Vector3::Angle(fwd, targetDir);
    // A target 90 degrees off on the positive side gives 270, on the other side 90.
    return AngleDir(fwd, targetDir, up) > 0.0f ? 360.0f - angle : angle;
}

float VectorsUtils::Angle180(const Vector3& fwd, const Vector3& targetDir, const Vector3& up) {
    const float angle = Vector3::Angle(fwd, targetDir);
    // The positive side becomes negative here: 90 degrees there gives -90. Straight behind,
    // AngleDir is 0 and the angle stays 180.
    return AngleDir(fwd, targetDir, up) > 0.0f ? -angle : angle;
}

float VectorsUtils::Vel360(const Vector3& fwd, const Vector3& targetDir, const Vector3& up, float scale) {
    // Maps -180..180 to -scale..scale: 90 with scale 2 gives 1.
    return Angle180(fwd, targetDir, up) / 180.0f * scale;
}

void VectorsUtils::RotateX(const Vector3&, float) {}
void VectorsUtils::RotateY(const Vector3&, float) {}
void VectorsUtils::RotateZ(const Vector3&, float) {}
