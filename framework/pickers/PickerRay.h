#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace cobrill {

class ComponentProxy;

/// The scene object under a screen point, for the pickers.
class PickerRay {
public:
    /// The nearest object hit by a ray from the main camera through the pixel; null without a camera or a hit.
    static engine::GameObject* pick(const engine::Vector3& screenPosition);
    /// The object's proxy when it has one with `mouseEnabled` set, else null.
    static ComponentProxy* enabledProxy(engine::GameObject* object);
};

}  // namespace cobrill
