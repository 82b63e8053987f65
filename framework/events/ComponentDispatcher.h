#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/events/IEventDispatcher.h"

namespace cobrill {

/// A component that is an event source; its records report the component as their target.
class ComponentDispatcher : public engine::Component, public IEventDispatcher {
    ENGINE_COMPONENT(ComponentDispatcher)
public:
    ComponentDispatcher() = default;
    /// A clone starts without listeners: they belong to the component they were added to.
    ComponentDispatcher(const ComponentDispatcher& other);

    /// Made on first use.
    IEventDispatcher* eventDispatcher();

    void addEventListener(const std::string& type, const Function& listener) override;
    bool dispatchEvent(CustomEvent& event) override;
    bool hasEventListener(const std::string& type) override;
    void removeEventListener(const std::string& type, const Function& listener) override;
    bool willTrigger(const std::string& type) override;

private:
    std::unique_ptr<IEventDispatcher> _eventDispatcher;
};

}  // namespace cobrill
