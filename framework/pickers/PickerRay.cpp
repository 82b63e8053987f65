/*
 * Finds the object under a pixel, and separately the proxy on an object that accepts mouse input.
 * The result of pick can go straight into enabledProxy, which passes null through, so callers need
 * only one check.
 */
#include "framework/pickers/PickerRay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "framework/events/ComponentProxy.h"

namespace cobrill {

engine::GameObject* PickerRay::pick(const engine::Vector3& screenPosition) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit)) return nullptr;
    engine::Collider* collider = hit.collider.get();
    // The hit's collider handle can be empty, which counts as no hit.
    return collider != nullptr ? collider->gameObject() : nullptr;
}

ComponentProxy* PickerRay::enabledProxy(engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    auto* proxy = object->GetComponent<ComponentProxy>();
    return proxy != nullptr && proxy->mouseEnabled() ? proxy : nullptr;
}

}  // namespace cobrill
