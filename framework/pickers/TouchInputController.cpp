/*
 * Follows the first touch from start to end and sends a click when both picks find the same
 * object. The object itself is remembered, not its proxy, so whether the proxy is enabled matters
 * only when the touch ends.
 */
#include "framework/pickers/TouchInputController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/events/ComponentProxy.h"
#include "engine/ui/Image.h"  // completes the overlay's image handle
#include "framework/overlay/ScreenOverlay.h"
#include "framework/pickers/MouseEvent.h"
#include "framework/pickers/PickerRay.h"

namespace cobrill {

void TouchInputController::Update() {
    // The count is checked before touch 0 is read.
    if (ScreenOverlay::instance()->objectEnabled() || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 point(touch.position);
    if (touch.phase == engine::TouchPhase::Began) {
        _touchObject = nullptr;
        if (engine::GameObject* hit = PickerRay::pick(point)) {
            _touchObject = hit;
            _touchDownPosition = point;
        }
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        engine::GameObject* hit = PickerRay::pick(point);
        if (hit == nullptr) return;
        // `hit` is not null here, so an empty remembered handle can't match. An offset of (12, 16)
        // is exactly 20 pixels and is too far.
        if (hit == _touchObject.get() && (point - _touchDownPosition).magnitude() < kClickDistance) {
            ComponentProxy* proxy = PickerRay::enabledProxy(hit);
            if (proxy != nullptr && proxy->hasEventListener(MouseEvent::CLICK)) {
                MouseEvent click(MouseEvent::CLICK, point);
                proxy->dispatchEvent(click);
            }
        }
        _touchObject = nullptr;
    }
}

ENGINE_REGISTER_COMPONENT(TouchInputController) {}

}  // namespace cobrill
