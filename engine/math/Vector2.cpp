/*
 * Eases a point towards a target like a critically damped spring, with the caller keeping velocity
 * between calls.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays stable for large steps: x = 1 gives 1 / 2.715 = 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector2 goal = target;
    Vector2 moved = current - change;
    Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 out = moved + (change + temp) * decay;
    // Never overshoot the real goal.
    if (Dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = Vector2();
    }
    return out;
}

}  // namespace engine
