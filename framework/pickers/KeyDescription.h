#pragma once

namespace cobrill {

/// Placeholder with no behaviour.
class KeyDescription {
public:
    KeyDescription() = default;
};

}  // namespace cobrill
