#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// Half-line from origin; the direction is kept normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}

    void SetDirection(const Vector3& d) { direction = d.normalized(); }
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
