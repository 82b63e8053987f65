#pragma once
#include "engine/math/Color.h"

namespace velmora {

/// Translucent marker colours for scene drawing.
class GizmosColor {
public:
    static constexpr engine::Color red{1.0f, 0.0f, 0.0f, 0.15f};
    static constexpr engine::Color yellow{1.0f, 1.0f, 0.0f, 0.15f};
};

}  // namespace velmora
