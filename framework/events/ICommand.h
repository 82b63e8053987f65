#pragma once
#include <string>

namespace cobrill {

/// A named command; nothing in the game creates or runs one.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
    virtual const std::string& name() const = 0;
    virtual void setName(const std::string& value) = 0;
};

}  // namespace cobrill
