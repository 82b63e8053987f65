#pragma once
#include "engine/core/Component.h"

namespace velmora {

/// An empty marker for race scenes.
class CheatRace : public engine::Component {
    ENGINE_COMPONENT(CheatRace)
public:
    static constexpr float _screenScale = 1.5f;
};

}  // namespace velmora
