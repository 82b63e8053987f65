#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

/// The six planes of a view-projection matrix (OpenGL clip space), normals pointing inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    /// True when the box lies at least partly inside.
    bool Intersects(const Bounds& b) const;
    const Plane& plane(int i) const { return planes_[i]; }

private:
    Plane planes_[6];
};

}  // namespace engine
