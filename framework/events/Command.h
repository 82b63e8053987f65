/*
 * Base for named commands: it stores the name and leaves execute pure, so only derived classes can
 * be created.
 */
#pragma once
#include <string>

#include "framework/events/ICommand.h"

namespace cobrill {

class Command : public ICommand {
public:
    explicit Command(std::string name);
    const std::string& name() const override { return _name; }
    void setName(const std::string& value) override { _name = value; }
    void execute() override = 0;

protected:
    std::string _name;
};

}  // namespace cobrill
