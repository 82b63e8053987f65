#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/events/CustomEvent.h"

namespace cobrill {

/// A listener: one method bound to one receiver. Values made separately for the same receiver and method
/// compare equal, so a handler can remove itself with a fresh value. An engine-object receiver is held
/// weakly: once it is destroyed the listener is skipped instead of calling freed memory.
class Function {
public:
    Function() = default;

    /// E may be a subclass of CustomEvent (a timer's or a picker's event); a record of another kind is not
    /// passed to such a method.
    template <class R, class E>
    Function(R* receiver, void (R::*method)(E&)) : _methodType(typeid(method)) {
        static_assert(std::is_base_of_v<CustomEvent, E>, "listeners take a CustomEvent or a subclass");
        static_assert(sizeof(method) <= sizeof(_key), "method pointer too large");
        std::memcpy(_key, &method, sizeof(method));
        _keySize = sizeof(method);
        if constexpr (std::is_polymorphic_v<R>) {
            _receiver = dynamic_cast<const void*>(receiver);
        } else {
            _receiver = receiver;
        }
        if constexpr (std::is_base_of_v<engine::Object, R>) {
            _weak = engine::Ref<engine::Object>(static_cast<engine::Object*>(receiver));
            _isWeak = true;
        }
        if constexpr (std::is_same_v<E, CustomEvent>) {
            _call = [receiver, method](CustomEvent& event) { (receiver->*method)(event); };
        } else {
            _call = [receiver, method](CustomEvent& event) {
                if (auto* typed = dynamic_cast<E*>(&event)) (receiver->*method)(*typed);
            };
        }
    }

    bool operator==(const Function& other) const;
    bool operator!=(const Function& other) const { return !(*this == other); }

    /// False for an empty value and for a receiver that has been destroyed.
    bool isAlive() const;
    void operator()(CustomEvent& event) const;

private:
    const void* _receiver = nullptr;
    std::type_index _methodType = typeid(void);
    unsigned char _key[32] = {};
    std::size_t _keySize = 0;
    bool _isWeak = false;
    engine::Ref<engine::Object> _weak;
    std::function<void(CustomEvent&)> _call;
};

}  // namespace cobrill
