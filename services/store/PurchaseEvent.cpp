/*
 * Keeps the list of purchase listeners and calls them in the order they were added. Handlers added
 * as functions get ids from 1 upwards, while member-function listeners keep id 0 and are matched
 * by receiver and method bytes, so the two ways of removing never touch each other's entries.
 */
#include "services/store/PurchaseEvent.h"

#include <exception>

namespace velmora {

int PurchaseEvent::Add(Handler handler) {
    Listener l;
    l.id = ++nextId_;
    l.call = std::move(handler);
    listeners_.push_back(std::move(l));
    return nextId_;
}

void PurchaseEvent::Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id != 0 && it->id == id) {
            listeners_.erase(it);
            return;
        }
}

void PurchaseEvent::removeFirst(const void* receiver, const unsigned char* key) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id == 0 && it->receiver == receiver && std::memcmp(it->key, key, sizeof it->key) == 0) {
            listeners_.erase(it);
            return;
        }
}

int PurchaseEvent::Invoke(bool success, const std::string& productId, int amount, const Failure& failed) const {
    // The copy lets a handler add or remove listeners during the call without invalidating this
    // loop.
    const std::vector<Listener> snapshot = listeners_;
    int called = 0;
    for (const auto& l : snapshot) {
        // A destroyed engine object is skipped and not counted.
        if (l.weakReceiver && l.weak.expired()) continue;
        ++called;
        try {
            l.call(success, productId, amount);
        } catch (const std::exception& e) {
            if (failed) failed(e.what());
        } catch (...) {
            if (failed) failed("unknown exception");
        }
    }
    return called;
}

}  // namespace velmora
