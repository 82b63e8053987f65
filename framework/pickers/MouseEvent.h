#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "framework/events/CustomEvent.h"

namespace cobrill {

/// A pointer event at a screen position in pixels (z 0). Only "mouseDown", "mouseUp" and "click" are sent.
class MouseEvent : public CustomEvent {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";

    MouseEvent(std::string type, const engine::Vector3& position);

    const engine::Vector3& position() const { return _position; }

private:
    engine::Vector3 _position;
};

}  // namespace cobrill
