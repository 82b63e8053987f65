/*
 * Builds the event record; stopping it sets the same flag isDefaultPrevented() reports, which the
 * listener walk tests before each call.
 */
#include "framework/events/CustomEvent.h"

#include <utility>

namespace cobrill {

CustomEvent::CustomEvent(std::string type, std::any data) : _type(std::move(type)), _data(std::move(data)) {}

void CustomEvent::stopPropagation() { _isDefaultPrevented = true; }

}  // namespace cobrill
