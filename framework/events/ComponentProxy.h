#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/events/ComponentDispatcher.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace cobrill {

/// A dispatching component carrying what the mouse and touch pickers need, with pass-throughs to its
/// object's placement.
class ComponentProxy : public ComponentDispatcher {
    ENGINE_COMPONENT(ComponentProxy)
public:
    int orderInCollider() const { return _orderInCollider; }
    void setOrderInCollider(int value) { _orderInCollider = value; }

    bool mouseEnabled() const { return _mouseEnabled; }
    /// Also writes every direct child's proxy, which passes it on; a child without one ends that branch.
    void setMouseEnabled(bool value);

    bool objectEnabled() const;
    void setObjectEnabled(bool value);

    engine::Vector3 position() const;
    void setPosition(const engine::Vector3& value);
    engine::Vector3 localPosition() const;
    void setLocalPosition(const engine::Vector3& value);
    engine::Vector3 localScale() const;
    void setLocalScale(const engine::Vector3& value);
    engine::Quaternion rotation() const;
    void setRotation(const engine::Quaternion& value);
    engine::Quaternion localRotation() const;
    void setLocalRotation(const engine::Quaternion& value);

    engine::Animator* getAnimator() const;
    engine::Collider* getCollider() const;

private:
    int _orderInCollider = 0;
    bool _mouseEnabled = true;
};

}  // namespace cobrill
