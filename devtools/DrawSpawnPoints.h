#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace velmora {

/// Marks the grid slots (the direct children) with wire spheres shaded from the first slot to the last.
class DrawSpawnPoints : public engine::Component {
    ENGINE_COMPONENT(DrawSpawnPoints)
public:
    void OnDrawGizmos();

    engine::Color startColor = engine::Color::blue;
    engine::Color endColor = engine::Color::red;
    engine::Color _lerpColor;
};

}  // namespace velmora
