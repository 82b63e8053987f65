/*
 * Clips a ray against the box one axis at a time, keeping the interval of ray parameters that lies
 * inside every slab so far.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter interval with each axis' pair of faces.
    Vector3 lo = min(), hi = max();
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        // A ray parallel to these faces never crosses them, so only its origin decides.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // The whole interval lies behind the origin.
    if (tFar < 0.0f) return false;
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

}  // namespace engine
