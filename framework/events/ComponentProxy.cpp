/*
 * Forwards placement and active state to the component's own object and transform, and spreads the
 * mouse flag down the hierarchy. Placement is not cached: getters read the transform and setters
 * write it straight away. Only the mouse flag and the collider order are stored here.
 */
#include "framework/events/ComponentProxy.h"

#include "engine/core/GameObject.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animator.h"

namespace cobrill {

// Recurses through each child's own setter. There is no early return for an unchanged value, so
// calling it again with the same value also brings children into line that were changed or
// attached since.
void ComponentProxy::setMouseEnabled(bool value) {
    _mouseEnabled = value;
    for (engine::Transform* child : transform()->childrenSnapshot()) {
        if (auto* proxy = child->gameObject()->GetComponent<ComponentProxy>()) proxy->setMouseEnabled(value);
    }
}

// Reports the object's own flag, the one setObjectEnabled writes, and not whether its parents are
// active.
bool ComponentProxy::objectEnabled() const { return gameObject()->activeSelf(); }
void ComponentProxy::setObjectEnabled(bool value) { gameObject()->SetActive(value); }

engine::Vector3 ComponentProxy::position() const { return transform()->position(); }
void ComponentProxy::setPosition(const engine::Vector3& value) { transform()->SetPosition(value); }
engine::Vector3 ComponentProxy::localPosition() const { return transform()->localPosition(); }
void ComponentProxy::setLocalPosition(const engine::Vector3& value) { transform()->SetLocalPosition(value); }
engine::Vector3 ComponentProxy::localScale() const { return transform()->localScale(); }
void ComponentProxy::setLocalScale(const engine::Vector3& value) { transform()->SetLocalScale(value); }
engine::Quaternion ComponentProxy::rotation() const { return transform()->rotation(); }
void ComponentProxy::setRotation(const engine::Quaternion& value) { transform()->SetRotation(value); }
engine::Quaternion ComponentProxy::localRotation() const { return transform()->localRotation(); }
void ComponentProxy::setLocalRotation(const engine::Quaternion& value) { transform()->SetLocalRotation(value); }

engine::Animator* ComponentProxy::getAnimator() const { return GetComponent<engine::Animator>(); }
engine::Collider* ComponentProxy::getCollider() const { return GetComponent<engine::Collider>(); }

ENGINE_REGISTER_COMPONENT(ComponentProxy) {
    // Both names are bound to setters and not to the fields, so a mouseEnabled value applied
    // through here also runs the cascade to the children.
    type.field("orderInCollider", &ComponentProxy::setOrderInCollider).field("mouseEnabled", &ComponentProxy::setMouseEnabled);
}

}  // namespace cobrill
