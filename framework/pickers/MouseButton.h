#pragma once

namespace cobrill {

/// Mouse button numbers as the pickers name them.
class MouseButton {
public:
    static constexpr int LeftButton = 0;
    static constexpr int MiddleButton = 1;
    static constexpr int RightButton = 2;
};

}  // namespace cobrill
