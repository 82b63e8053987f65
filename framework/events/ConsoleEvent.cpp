/*
 * Moves the type into the base event and keeps the command text.
 */
#include "framework/events/ConsoleEvent.h"

#include <utility>

namespace cobrill {

ConsoleEvent::ConsoleEvent(std::string type, std::string command)
    : CustomEvent(std::move(type)), _command(std::move(command)) {}

}  // namespace cobrill
