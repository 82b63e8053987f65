/*
 * Implements damped following of a moving target and the turning of one direction into another.
 * SlerpUnclamped and RotateTowards split their inputs into length and unit direction, then turn
 * within the plane of the two directions, using the part of the target direction perpendicular to
 * the start as the second axis. AnyPerpendicular supplies that axis when the directions are
 * opposite and define no plane. Near-zero vectors have no direction, so they fall back to
 * straight-line movement.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.5 and deltaTime 0.25 give omega 4, x 1 and decay 1 /
    // 2.715, about 0.37.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the offset to maxSpeed * smoothTime caps the speed; the step then heads for current
    // - change.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 goal = target;
    Vector3 moved = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 out = moved + (change + temp) * decay;
    // Never overshoot the real goal.
    if (Dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = Vector3();
    }
    return out;
}

Vector3 Vector3::AnyPerpendicular(const Vector3& v) {
    // Cross with the axis least aligned with v, for a well-conditioned result.
    float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    Vector3 axis = (ax <= ay && ax <= az) ? right : (ay <= az ? up : forward);
    return Cross(v, axis).normalized();
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 da = a / la, db = b / lb;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float c = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    Vector3 ortho = db - da * c;
    float om = ortho.magnitude();
    if (om < 1e-6f) {
        if (c > 0.0f) return LerpUnclamped(a, b, t);
        ortho = AnyPerpendicular(da);
    } else {
        ortho /= om;
    }
    float theta = std::acos(c) * t;
    Vector3 dir = da * std::cos(theta) + ortho * std::sin(theta);
    return dir * (la + (lb - la) * t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lc = current.magnitude(), lt = target.magnitude();
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dc = current / lc, dt = target / lt;
    float c = Mathf::Clamp(Dot(dc, dt), -1.0f, 1.0f);
    float angle = std::acos(c);
    float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    // The target direction is within reach, so it is used exactly.
    if (angle <= maxRadiansDelta) return dt * length;
    Vector3 ortho = dt - dc * c;
    float om = ortho.magnitude();
    ortho = om < 1e-6f ? AnyPerpendicular(dc) : ortho / om;
    Vector3 dir = dc * std::cos(maxRadiansDelta) + ortho * std::sin(maxRadiansDelta);
    return dir * length;
}

}  // namespace engine
