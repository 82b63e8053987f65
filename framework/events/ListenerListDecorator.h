#pragma once
#include <vector>

#include "framework/events/Function.h"

namespace cobrill {

class CustomEvent;

/// The listeners of one event type, in order of adding; duplicates allowed.
class ListenerListDecorator {
public:
    void add(const Function& listener);
    /// Removes the first equal entry, if any.
    void remove(const Function& listener);
    bool contains(const Function& listener) const;
    bool hasEventListener() const;
    /// Walks the list by position, re-reading its length before every call: listeners added during the walk
    /// are reached, and removing an entry at or before the position skips the one that followed it.
    void dispatchEvent(CustomEvent& event);

    std::vector<Function> listenerList;
};

}  // namespace cobrill
