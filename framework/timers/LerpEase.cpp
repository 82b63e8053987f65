/*
 * Stateless curves that reshape a progress value, interpolation between numbers or angles, and
 * projection of points onto lines.
 */
#include "framework/timers/LerpEase.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cobrill {

using engine::Mathf;
using engine::Vector3;

// Flat at both ends: 0.25 gives 0.15625 and 0.5 gives 0.5. The input is not clamped, so keep it
// within 0..1.
float LerpEase::easeInOut(float value) { return value * value * (3.0f - 2.0f * value); }

float LerpEase::easeOut(float start, float end, float value) {
    return Mathf::Lerp(start, end, std::sin(value * Mathf::PI * 0.5f));
}

float LerpEase::easeOutBack(float x) {
    const float y = x - 1.0f;
    // Runs from 0 to 1 but passes 1 on the way: x = 0.5 already gives about 1.088.
    return 1.0f + 2.70158f * y * y * y + 1.70158f * y * y;
}

float LerpEase::Berp(float start, float end, float value) {
    const float v = Mathf::Clamp01(value);
    // At v = 1 the power term is 0, which removes the sine and leaves exactly 1, so the curve
    // lands on `end`.
    const float eased =
        (std::sin(v * Mathf::PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * eased;
}

float LerpEase::SmoothStep(float x, float min, float max) {
    // `min` and `max` must differ, since their distance is the divisor.
    const float t = (Mathf::Clamp(x, min, max) - min) / (max - min);
    return 3.0f * t * t - 2.0f * t * t * t;
}

float LerpEase::Lerp(float start, float end, float value) { return (1.0f - value) * start + value * end; }

float LerpEase::Clerp(float start, float end, float value) {
    float d = end - start;
    // Corrects by one turn only, so both angles should lie within 0..360. From 350 to 10, d is
    // -340 and becomes 20, and halfway gives 360.
    if (d < -180.0f) {
        d = 360.0f - start + end;
    } else if (d > 180.0f) {
        d = -(360.0f - end + start);
    }
    return start + d * value;
}

Vector3 LerpEase::NearestPoint(const Vector3& lineStart, const Vector3& lineEnd, const Vector3& point) {
    const Vector3 n = (lineEnd - lineStart).normalized();
    const float nn = Vector3::Dot(n, n);
    // Two equal points give no line; the start is the only point there is.
    if (nn == 0.0f) return lineStart;
    return lineStart + n * (Vector3::Dot(point - lineStart, n) / nn);
}

Vector3 LerpEase::NearestPointStrict(const Vector3& lineStart, const Vector3& lineEnd, const Vector3& point) {
    const Vector3 full = lineEnd - lineStart;
    const Vector3 n = full.normalized();
    const float nn = Vector3::Dot(n, n);
    if (nn == 0.0f) return lineStart;
    // `n` has unit length, so `along` is a distance. On a segment of length 10, a projection at 14
    // is pulled back to the end.
    const float along = Mathf::Clamp(Vector3::Dot(point - lineStart, n) / nn, 0.0f, full.magnitude());
    return lineStart + n * along;
}

}  // namespace cobrill
