#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace velmora {

/// The store wrapper's purchase event (success, product id, amount). Like engine::Event, with two things the
/// store needs: a throwing listener is handed to the caller to report, and the caller learns how many live
/// listeners heard it (a purchase nobody heard must not be consumed). Engine objects are held weakly.
class PurchaseEvent {
public:
    using Handler = std::function<void(bool, const std::string&, int)>;
    using Failure = std::function<void(const std::string& what)>;

    PurchaseEvent() = default;
    PurchaseEvent(const PurchaseEvent&) = delete;
    PurchaseEvent& operator=(const PurchaseEvent&) = delete;

    template <class R>
    void Add(R* receiver, void (R::*method)(bool, const std::string&, int)) {
        Listener l;
        l.receiver = receiver;
        std::memcpy(l.key, &method, sizeof method);
        if constexpr (std::is_base_of_v<engine::Object, R>) {
            l.weak = static_cast<engine::Object*>(receiver)->weak_from_this();
            l.weakReceiver = true;
        }
        l.call = [receiver, method](bool success, const std::string& id, int amount) {
            (receiver->*method)(success, id, amount);
        };
        listeners_.push_back(std::move(l));
    }
    template <class R>
    void Remove(R* receiver, void (R::*method)(bool, const std::string&, int)) {
        unsigned char key[32] = {};
        static_assert(sizeof method <= sizeof key);
        std::memcpy(key, &method, sizeof method);
        removeFirst(receiver, key);
    }
    int Add(Handler handler);
    void Remove(int id);
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    /// Calls every live listener over a snapshot of the list; returns how many were called, throwing or not.
    int Invoke(bool success, const std::string& productId, int amount, const Failure& failed) const;

private:
    struct Listener {
        const void* receiver = nullptr;
        unsigned char key[32] = {};
        int id = 0;
        bool weakReceiver = false;
        std::weak_ptr<engine::Object> weak;
        Handler call;
    };
    void removeFirst(const void* receiver, const unsigned char* key);

    std::vector<Listener> listeners_;
    int nextId_ = 0;
};

}  // namespace velmora
