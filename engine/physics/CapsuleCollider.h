/*
 * Declares a capsule collider set by centre, radius, height and axis in local space; its overrides
 * give the base class a Bullet shape and nearest points for a given scale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    const Vector3& center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetCenter(const Vector3& c);
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }
    Vector3 ClosestPointLocal(const Vector3& localPoint, const Vector3& scale) const override;

private:
    // Gives the cap radius and half the distance between the cap centres.
    void scaled(const Vector3& scale, float& radius, float& halfSegment) const;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    // The defaults leave a straight part of 1 between two caps of 0.5.
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
