/*
 * Keeps a listener list per event type and passes a record to the list that matches its type. The
 * first add creates a list and removing its last entry erases it, so the presence of a key is what
 * answers whether a type has listeners.
 */
#include "framework/events/EventDispatcher.h"

#include "framework/events/CustomEvent.h"

namespace cobrill {

EventDispatcher::EventDispatcher(IEventDispatcher* target) : _target(target != nullptr ? target : this) {}

void EventDispatcher::addEventListener(const std::string& type, const Function& listener) {
    auto& list = eventDispatcherTable[type];
    if (!list) list = std::make_shared<ListenerListDecorator>();
    list->add(listener);
}

bool EventDispatcher::dispatchEvent(CustomEvent& event) {
    auto it = eventDispatcherTable.find(event.type());
    if (it == eventDispatcherTable.end()) return false;
    event.setTarget(_target);
    // A second owner for the length of the walk. A listener may erase the table entry, so `it`
    // must not be used after the call.
    std::shared_ptr<ListenerListDecorator> list = it->second;
    list->dispatchEvent(event);
    return true;
}

// Entries whose receiver was destroyed still count, because the walk skips them without removing
// them.
bool EventDispatcher::hasEventListener(const std::string& type) { return eventDispatcherTable.contains(type); }

void EventDispatcher::removeEventListener(const std::string& type, const Function& listener) {
    auto it = eventDispatcherTable.find(type);
    if (it == eventDispatcherTable.end()) return;
    it->second->remove(listener);
    if (!it->second->hasEventListener()) eventDispatcherTable.erase(it);
}

bool EventDispatcher::willTrigger(const std::string& type) { return hasEventListener(type); }

}  // namespace cobrill
