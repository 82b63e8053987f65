/*
 * Moves the name into the stored string, which setName can later replace.
 */
#include "framework/events/Command.h"

#include <utility>

namespace cobrill {

Command::Command(std::string name) : _name(std::move(name)) {}

}  // namespace cobrill
