#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/events/IEventDispatcher.h"
#include "framework/events/ListenerListDecorator.h"

namespace cobrill {

/// A plain event source: one listener list per event type.
class EventDispatcher : public IEventDispatcher {
public:
    /// Records report `target`, or this dispatcher when it is null.
    explicit EventDispatcher(IEventDispatcher* target = nullptr);
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(const std::string& type, const Function& listener) override;
    bool dispatchEvent(CustomEvent& event) override;
    bool hasEventListener(const std::string& type) override;
    void removeEventListener(const std::string& type, const Function& listener) override;
    bool willTrigger(const std::string& type) override;

protected:
    // Lists are shared so that a dispatch keeps walking one whose type was dropped under it.
    std::map<std::string, std::shared_ptr<ListenerListDecorator>> eventDispatcherTable;
    IEventDispatcher* _target;
};

}  // namespace cobrill
