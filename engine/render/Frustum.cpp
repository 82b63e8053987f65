#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Gribb-Hartmann: each plane is the last row plus or minus one of the others.
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        Vector3 n(rows[i].x, rows[i].y, rows[i].z);
        float len = n.magnitude();
        if (len < 1e-12f) len = 1;
        planes_[i] = Plane(n, rows[i].w / len);
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : planes_) {
        const Vector3& n = p.normal;
        float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
        if (p.GetDistanceToPoint(b.center) + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
