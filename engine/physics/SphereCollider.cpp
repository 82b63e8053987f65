/*
 * Builds and queries a sphere; the setters report a change through ShapeParametersChanged, and the
 * shape and the closest-point test share one scaled radius so that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeParametersChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeParametersChanged();
}

float SphereCollider::scaledRadius(const Vector3& s) const {
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, -3, 2)
    // gives 1.5. The floor below keeps it above zero.
    float k = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return std::max(std::abs(radius_) * k, 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(scaledRadius(scale));
}

Vector3 SphereCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    float r = scaledRadius(scale);
    if (p.sqrMagnitude() <= r * r) return p;
    return p.normalized() * r;
}

}  // namespace engine
