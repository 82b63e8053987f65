#pragma once
#include <string>

namespace cobrill {

class CustomEvent;
class Function;

/// Every event source. Operations in the order the dispatchers implement them.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void addEventListener(const std::string& type, const Function& listener) = 0;
    /// False when the type has no listener list; the record is then left untouched.
    virtual bool dispatchEvent(CustomEvent& event) = 0;
    virtual bool hasEventListener(const std::string& type) = 0;
    virtual void removeEventListener(const std::string& type, const Function& listener) = 0;
    virtual bool willTrigger(const std::string& type) = 0;
};

}  // namespace cobrill
