#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// One point of a contact, as seen by the receiver: the normal points from the other collider towards it.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    /// Negative when the colliders overlap.
    float separation = 0.0f;
};

}  // namespace engine
