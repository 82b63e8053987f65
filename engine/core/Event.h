#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

class Object;

/// A multicast callback: listeners added by receiver and method (duplicates allowed), invoked in order of
/// adding over a snapshot of the list. A receiver that is an engine object is held weakly and skipped once
/// destroyed.
template <class... Args>
class Event {
public:
    Event() = default;
    // A copied object starts with no listeners: listeners belong to the instance they were added to.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class R>
    void Add(R* receiver, void (R::*method)(Args...)) {
        Listener l;
        l.receiver = receiver;
        setKey(l, method);
        if constexpr (std::is_base_of_v<Object, R>) {
            l.weak = static_cast<Object*>(receiver)->weak_from_this();
            l.weakReceiver = true;
        }
        l.call = [receiver, method](Args... args) { (receiver->*method)(args...); };
        listeners_.push_back(std::move(l));
    }
    template <class R>
    void Remove(R* receiver, void (R::*method)(Args...)) {
        Listener probe;
        setKey(probe, method);
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->receiver == receiver && it->keySize == probe.keySize &&
                std::memcmp(it->key, probe.key, probe.keySize) == 0) {
                listeners_.erase(it);
                return;
            }
        }
    }
    /// A plain function listener; remove it with the returned id.
    int Add(std::function<void(Args...)> fn) {
        Listener l;
        l.id = ++nextId_;
        l.call = std::move(fn);
        listeners_.push_back(std::move(l));
        return l.id;
    }
    void Remove(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAll(const void* receiver) {
        std::erase_if(listeners_, [&](const Listener& l) { return l.receiver == receiver; });
    }
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        std::vector<Listener> snapshot = listeners_;
        for (auto& l : snapshot) {
            if (l.weakReceiver && l.weak.expired()) continue;
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                Log::Exception(e, "event listener");
            } catch (...) {
                Log::Exception("event listener: unknown exception");
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Listener {
        const void* receiver = nullptr;
        unsigned char key[32] = {};
        size_t keySize = 0;
        int id = 0;
        bool weakReceiver = false;
        std::weak_ptr<Object> weak;
        std::function<void(Args...)> call;
    };
    template <class M>
    static void setKey(Listener& l, M method) {
        static_assert(sizeof(M) <= sizeof(l.key));
        std::memcpy(l.key, &method, sizeof(M));
        l.keySize = sizeof(M);
    }
    std::vector<Listener> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
