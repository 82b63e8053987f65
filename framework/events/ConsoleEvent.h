/*
 * An event that carries a command string beside its type; the string is set at construction and
 * has no setter.
 */
#pragma once
#include <string>

#include "framework/events/CustomEvent.h"

namespace cobrill {

class ConsoleEvent : public CustomEvent {
public:
    static constexpr const char* EXECUTE_COMMAND = "executeCommand";

    ConsoleEvent(std::string type, std::string command);
    const std::string& command() const { return _command; }

private:
    std::string _command;
};

}  // namespace cobrill
