/*
 * Turns a box's size and the object's scale into a Bullet box shape and answers nearest-point
 * queries, both from the same half extents so that they agree.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeParametersChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeParametersChanged();
}

namespace {
Vector3 halfExtents(const Vector3& size, const Vector3& scale) {
    Vector3 h = Vector3::Scale(size, scale) * 0.5f;
    // abs undoes mirrored scales and the floor keeps flat boxes from having zero thickness: size
    // (2, 0, 1) at scale (1, 1, -2) gives (1, 0.0001, 1).
    return Vector3(std::max(std::abs(h.x), 1e-4f), std::max(std::abs(h.y), 1e-4f), std::max(std::abs(h.z), 1e-4f));
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 h = halfExtents(size_, scale);
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(h));
    // The margin sits inside the box; small debris cubes need a thinner one.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return shape;
}

Vector3 BoxCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    Vector3 h = halfExtents(size_, scale);
    // Clamping leaves an inside point unchanged.
    return Vector3::Min(Vector3::Max(p, -h), h);
}

}  // namespace engine
