/*
 * Describes a sphere to the Collider base through overrides for its shape, centre and closest
 * point.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    const Vector3& center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(const Vector3& c);
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }
    // The point is relative to the sphere's centre: its distance is measured from the origin, and
    // center_ is not read.
    Vector3 ClosestPointLocal(const Vector3& localPoint, const Vector3& scale) const override;

private:
    float scaledRadius(const Vector3& scale) const;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
