/*
 * Equality compares the receiver, the method type and the raw bytes of the method pointer, while a
 * call checks liveness first, so an empty or dead listener does nothing.
 */
#include "framework/events/Function.h"

namespace cobrill {

bool Function::operator==(const Function& other) const {
    return _receiver == other._receiver && _methodType == other._methodType && _keySize == other._keySize &&
           std::memcmp(_key, other._key, _keySize) == 0;
}

bool Function::isAlive() const {
    if (!_call) return false;
    return !_isWeak || _weak.get() != nullptr;
}

void Function::operator()(CustomEvent& event) const {
    if (isAlive()) _call(event);
}

}  // namespace cobrill
