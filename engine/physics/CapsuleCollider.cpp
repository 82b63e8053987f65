/*
 * Builds a Bullet capsule along the chosen axis and finds nearest points on it, both from the
 * radius and half segment that scaled() works out.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeParametersChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeParametersChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeParametersChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeParametersChanged();
}

void CapsuleCollider::scaled(const Vector3& s, float& radius, float& halfSegment) const {
    // A capsule stays round, so the larger cross-axis scale sets the radius.
    float a = std::abs(s[(direction_ + 1) % 3]), b = std::abs(s[(direction_ + 2) % 3]);
    radius = std::max(std::abs(radius_) * std::max(a, b), 1e-4f);
    // The caps are taken off the height: radius 0.5 and height 2 along y at scale (2, 1, 1) give
    // radius 1 and half segment 0, a sphere.
    halfSegment = std::max(0.0f, std::abs(height_ * s[direction_]) * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r, half;
    scaled(scale, r, half);
    switch (direction_) {
        // Bullet's height is the distance between the cap centres.
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default: return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

Vector3 CapsuleCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    float r, half;
    scaled(scale, r, half);
    Vector3 axisPoint(0, 0, 0);
    axisPoint[direction_] = std::clamp(p[direction_], -half, half);
    Vector3 d = p - axisPoint;
    if (d.sqrMagnitude() <= r * r) return p;
    // d is longer than r, which is at least 1e-4, so normalized() cannot give zero.
    return axisPoint + d.normalized() * r;
}

}  // namespace engine
