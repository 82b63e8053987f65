#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

/// The six planes of a view-projection matrix (OpenGL clip space), normals pointing inwards.
class Frustum {
public:
    /// Of the identity matrix (the unit cube).
    Frustum() : Frustum(Matrix4x4::identity) {}
    explicit Frustum(const Matrix4x4& viewProjection);
    /// True when the box lies at least partly inside (not behind any one plane).
    bool Intersects(const Bounds& b) const {
        const Vector3& c = b.center;
        const Vector3& e = b.extents;
        for (int i = 0; i < 6; ++i) {
            float dist = nx_[i] * c.x + ny_[i] * c.y + nz_[i] * c.z + d_[i];
            float reach = ax_[i] * e.x + ay_[i] * e.y + az_[i] * e.z;
            if (dist + reach < 0) return false;
        }
        return true;
    }
    const Plane& plane(int i) const { return planes_[i]; }

private:
    Plane planes_[6];
    // The planes again, one array per component, with the normals' absolute values beside them.
    float nx_[6], ny_[6], nz_[6], d_[6], ax_[6], ay_[6], az_[6];
};

}  // namespace engine
