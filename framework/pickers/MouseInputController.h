#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/events/ComponentProxy.h"

namespace cobrill {

/// Turns left-button presses on scene objects into "mouseDown", "mouseUp" and "click" on their proxies.
/// A press on an object without an enabled proxy goes to this controller's own "mouseDown" listeners.
/// Does nothing while the scene's fade overlay is showing.
class MouseInputController : public ComponentDispatcher {
    ENGINE_COMPONENT(MouseInputController)
public:
    /// How far the pointer may travel between press and release, in pixels, for a click.
    static constexpr float kClickDistance = 5.0f;

    void Update() override;

    /// Among the enabled proxies under the screen point, the one with the greatest `orderInCollider` (the first
    /// of equals, nearest first); null when none.
    static ComponentProxy* raycastUpper(const engine::Vector3& position);

    ComponentProxy* mouseObject() const { return _mouseObject.get(); }

private:
    engine::Ref<ComponentProxy> _mouseObject;
    engine::Vector3 _mouseDownPosition;
};

}  // namespace cobrill
