/*
 * Hands the event name to CustomEvent, moving the string into it.
 */
#include "framework/timers/TimerEvent.h"

#include <utility>

namespace cobrill {

TimerEvent::TimerEvent(std::string type) : CustomEvent(std::move(type)) {}

}  // namespace cobrill
