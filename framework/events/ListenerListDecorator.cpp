#include "framework/events/ListenerListDecorator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "framework/events/CustomEvent.h"

namespace cobrill {

void ListenerListDecorator::add(const Function& listener) { listenerList.push_back(listener); }

void ListenerListDecorator::remove(const Function& listener) {
    auto it = std::find(listenerList.begin(), listenerList.end(), listener);
    if (it != listenerList.end()) listenerList.erase(it);
}

bool ListenerListDecorator::contains(const Function& listener) const {
    return std::find(listenerList.begin(), listenerList.end(), listener) != listenerList.end();
}

bool ListenerListDecorator::hasEventListener() const { return !listenerList.empty(); }

void ListenerListDecorator::dispatchEvent(CustomEvent& event) {
    for (std::size_t i = 0; i < listenerList.size() && !event.isDefaultPrevented(); ++i) {
        // A copy: the listener may add or remove entries and so move the vector's storage.
        const Function listener = listenerList[i];
        if (!listener.isAlive()) continue;
        // One failing listener must not starve the rest (a fade-out that never hides swallows every click).
        try {
            listener(event);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "listener of '" + event.type() + "'");
        } catch (...) {
            engine::Log::Exception("listener of '" + event.type() + "': unknown exception");
        }
    }
}

}  // namespace cobrill
