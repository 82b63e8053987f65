#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace engine {

/// Centroid and inertia of a body made of several shapes, its mass spread over them by volume.
struct MassProperties {
    struct Part {
        const btCollisionShape* shape;
        Vector3 position;  // in the body's frame
        Quaternion rotation;
    };

    Vector3 centroid{0, 0, 0};
    /// Diagonal of the tensor about the centroid, in the body's axes.
    Vector3 inertia{1, 1, 1};

    static MassProperties Compute(float mass, const std::vector<Part>& parts);
};

}  // namespace engine
