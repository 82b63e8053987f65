#pragma once
#include "engine/math/Vector3.h"

/// Segment and angle geometry for the AI driver, the car and the steering-wheel control.
class VectorsUtils {
public:
    /// The point of the segment nearest to `point`.
    static engine::Vector3 ProjectPointLine(const engine::Vector3& point, const engine::Vector3& lineStart,
                                            const engine::Vector3& lineEnd);
    static float DistancePointLine(const engine::Vector3& point, const engine::Vector3& lineStart,
                                   const engine::Vector3& lineEnd);
    /// The projection of the point moved by `dirOffset` along the segment's direction.
    static engine::Vector3 ProjectPointLineDirOffset(const engine::Vector3& point, const engine::Vector3& lineStart,
                                                     const engine::Vector3& lineEnd, float dirOffset);
    /// The point `dist` along the segment, clamped to its ends; lineStart for a segment of no length.
    static engine::Vector3 MiddlePositionBeetwenTwoPoint(float dist, const engine::Vector3& lineStart,
                                                         const engine::Vector3& lineEnd);
    /// +1, -1 or 0: on which side of `fwd` the target lies, seen along `up` (left is positive).
    static float AngleDir(const engine::Vector3& fwd, const engine::Vector3& targetDir, const engine::Vector3& up);
    /// Degrees in 0..360.
    static float Angle360(const engine::Vector3& fwd, const engine::Vector3& targetDir, const engine::Vector3& up);
    /// Degrees in -180..180.
    static float Angle180(const engine::Vector3& fwd, const engine::Vector3& targetDir, const engine::Vector3& up);
    static float Vel360(const engine::Vector3& fwd, const engine::Vector3& targetDir, const engine::Vector3& up,
                        float scale);
    // Kept for the callers that name them; they do nothing.
    static void RotateX(const engine::Vector3& vector, float angle);
    static void RotateY(const engine::Vector3& vector, float angle);
    static void RotateZ(const engine::Vector3& vector, float angle);
};
