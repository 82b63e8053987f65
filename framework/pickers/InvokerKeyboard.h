#pragma once

namespace cobrill {

/// Placeholder with no behaviour.
class InvokerKeyboard {
public:
    InvokerKeyboard() = default;
};

}  // namespace cobrill
