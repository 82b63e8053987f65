#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace cobrill {

/// Turns a tap of the first touch on a scene object into "click" on its proxy. Does nothing while the
/// scene's fade overlay is showing.
class TouchInputController : public engine::Component {
    ENGINE_COMPONENT(TouchInputController)
public:
    /// How far a touch may travel between start and end, in pixels, for a click.
    static constexpr float kClickDistance = 20.0f;

    void Update() override;

    engine::GameObject* touchObject() const { return _touchObject.get(); }

private:
    engine::Ref<engine::GameObject> _touchObject;
    engine::Vector3 _touchDownPosition;
};

}  // namespace cobrill
