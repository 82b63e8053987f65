#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace velmora {

/// Draws a hand-placed waypoint chain as a closed loop of arrows and, while `nameCorrection` is set, names
/// the points "Waypoint_1", "Waypoint_2", ... in hierarchy order, as the waypoint graph expects.
class DrawWaypoints : public engine::Component {
    ENGINE_COMPONENT(DrawWaypoints)
public:
    static constexpr float kArrowLength = 3.5f;
    static constexpr float kArrowAngle = 30.0f;

    void OnDrawGizmos();

    /// This object first, then its active descendants depth-first; filled by each drawing.
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Color startColor = engine::Color::blue;
    engine::Color endColor = engine::Color::red;
    bool nameCorrection = true;
    engine::Color _lerpColor;
};

}  // namespace velmora
