/*
 * Declares a collider whose box is set by a centre and size in local space; both setters report
 * the change through ShapeParametersChanged.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    const Vector3& center() const { return center_; }
    const Vector3& size() const { return size_; }
    void SetCenter(const Vector3& c);
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }
    Vector3 ClosestPointLocal(const Vector3& localPoint, const Vector3& scale) const override;

private:
    Vector3 center_{0, 0, 0};
    // Full edge lengths before scaling; CreateShape works with half of them.
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
