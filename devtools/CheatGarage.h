#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// An empty marker for garage scenes.
class CheatGarage : public engine::Component {
    ENGINE_COMPONENT(CheatGarage)
public:
    static constexpr float _screenScale = 1.5f;
};

}  // namespace velmora
