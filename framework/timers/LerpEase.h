#pragma once
#include "engine/math/Vector3.h"

namespace cobrill {

/// Easing curves and interpolation helpers; angles in degrees.
class LerpEase {
public:
    static float easeInOut(float value);
    static float easeOut(float start, float end, float value);
    static float easeOutBack(float x);
    /// Overshoots the end and settles back on it.
    static float Berp(float start, float end, float value);
    static float SmoothStep(float x, float min, float max);
    /// Not clamped.
    static float Lerp(float start, float end, float value);
    /// Along the shorter arc; the result may leave 0..360.
    static float Clerp(float start, float end, float value);
    /// Projection on the infinite line through the two points.
    static engine::Vector3 NearestPoint(const engine::Vector3& lineStart, const engine::Vector3& lineEnd,
                                        const engine::Vector3& point);
    /// Projection on the segment between the two points.
    static engine::Vector3 NearestPointStrict(const engine::Vector3& lineStart, const engine::Vector3& lineEnd,
                                              const engine::Vector3& point);
};

}  // namespace cobrill
