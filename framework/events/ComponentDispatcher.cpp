/*
 * Hands each call of the event source interface to an EventDispatcher that the component owns. All
 * five calls go through eventDispatcher(), so even a query such as hasEventListener builds it.
 */
#include "framework/events/ComponentDispatcher.h"

#include "framework/events/EventDispatcher.h"
#include "engine/content/ComponentRegistration.h"

namespace cobrill {

// Copies the base part only. The dispatcher pointer starts out null, so the clone later builds its
// own with itself as the target instead of sharing one bound to the original.
ComponentDispatcher::ComponentDispatcher(const ComponentDispatcher& other) : engine::Component(other) {}

IEventDispatcher* ComponentDispatcher::eventDispatcher() {
    if (!_eventDispatcher) _eventDispatcher = std::make_unique<EventDispatcher>(this);
    return _eventDispatcher.get();
}

void ComponentDispatcher::addEventListener(const std::string& type, const Function& listener) {
    eventDispatcher()->addEventListener(type, listener);
}

bool ComponentDispatcher::dispatchEvent(CustomEvent& event) { return eventDispatcher()->dispatchEvent(event); }

bool ComponentDispatcher::hasEventListener(const std::string& type) {
    return eventDispatcher()->hasEventListener(type);
}

void ComponentDispatcher::removeEventListener(const std::string& type, const Function& listener) {
    eventDispatcher()->removeEventListener(type, listener);
}

bool ComponentDispatcher::willTrigger(const std::string& type) { return eventDispatcher()->willTrigger(type); }

ENGINE_REGISTER_COMPONENT(ComponentDispatcher) {}

}  // namespace cobrill
