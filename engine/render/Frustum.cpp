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
        const Plane& p = planes_[i];
        nx_[i] = p.normal.x;
        ny_[i] = p.normal.y;
        nz_[i] = p.normal.z;
        d_[i] = p.distance;
        ax_[i] = std::fabs(p.normal.x);
        ay_[i] = std::fabs(p.normal.y);
        az_[i] = std::fabs(p.normal.z);
    }
}

}  // namespace engine
