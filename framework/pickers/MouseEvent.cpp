/*
 * Passes the event type to CustomEvent and stores the pointer position.
 */
#include "framework/pickers/MouseEvent.h"

#include <utility>

namespace cobrill {

MouseEvent::MouseEvent(std::string type, const engine::Vector3& position)
    : CustomEvent(std::move(type)), _position(position) {}

}  // namespace cobrill
