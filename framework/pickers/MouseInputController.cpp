/*
 * Polls the left button once per update and turns what lies under the pointer into events. A press
 * remembers the proxy and the position; a release picks again and compares the two to decide on a
 * click. Events are built only when the target has a listener for them.
 */
#include "framework/pickers/MouseInputController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/events/ComponentProxy.h"
#include "engine/ui/Image.h"  // completes the overlay's image handle
#include "framework/overlay/ScreenOverlay.h"
#include "framework/pickers/MouseButton.h"
#include "framework/pickers/MouseEvent.h"
#include "framework/pickers/PickerRay.h"

namespace cobrill {

void MouseInputController::Update() {
    if (ScreenOverlay::instance()->objectEnabled()) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(MouseButton::LeftButton)) {
        // Cleared before the pick, so a press on empty space or on an object without an enabled
        // proxy can't lead to a click.
        _mouseObject = nullptr;
        if (engine::GameObject* hit = PickerRay::pick(mouse)) {
            IEventDispatcher* target = this;
            if (ComponentProxy* proxy = PickerRay::enabledProxy(hit)) {
                _mouseObject = proxy;
                _mouseDownPosition = mouse;
                target = proxy;
            }
            if (target->hasEventListener(MouseEvent::MOUSE_DOWN)) {
                MouseEvent down(MouseEvent::MOUSE_DOWN, mouse);
                target->dispatchEvent(down);
            }
        }
    }
    // Checked after the press, so a press and release seen in the same update can still make a
    // click.
    if (engine::Input::GetMouseButtonUp(MouseButton::LeftButton)) {
        // "mouseUp" goes to the proxy under the pointer now, which need not be the one that was
        // pressed.
        ComponentProxy* proxy = PickerRay::enabledProxy(PickerRay::pick(mouse));
        if (proxy == nullptr) return;
        // Held weakly: a "mouseUp" listener may destroy the proxy's object.
        const engine::Ref<ComponentProxy> released(proxy);
        if (proxy->hasEventListener(MouseEvent::MOUSE_UP)) {
            MouseEvent up(MouseEvent::MOUSE_UP, mouse);
            proxy->dispatchEvent(up);
        }
        proxy = released.get();
        // A click needs the same living proxy and a shorter move than the limit: an offset of (3,
        // 4) is exactly 5 pixels and is no click.
        if (proxy != nullptr && proxy == _mouseObject.get() &&
            (mouse - _mouseDownPosition).magnitude() < kClickDistance && proxy->hasEventListener(MouseEvent::CLICK)) {
            MouseEvent click(MouseEvent::CLICK, mouse);
            proxy->dispatchEvent(click);
        }
    }
}

ComponentProxy* MouseInputController::raycastUpper(const engine::Vector3& position) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(position);
    ComponentProxy* best = nullptr;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction)) {
        engine::Collider* collider = hit.collider.get();
        ComponentProxy* proxy = collider != nullptr ? PickerRay::enabledProxy(collider->gameObject()) : nullptr;
        // A negative order keeps a proxy out of the choice altogether.
        if (proxy == nullptr || proxy->orderInCollider() < 0) continue;
        // The strict comparison keeps the earlier hit on a tie: orders 2, 5, 5 give the first 5.
        if (best == nullptr || proxy->orderInCollider() > best->orderInCollider()) best = proxy;
    }
    return best;
}

ENGINE_REGISTER_COMPONENT(MouseInputController) {}

}  // namespace cobrill
