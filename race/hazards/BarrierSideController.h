#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/vehicles/Obstacle.h"

/// One arm of a barrier: after `delay` it rises to -90 degrees and falls back to 0, switching every
/// `_interval` seconds; its obstacle is off while the arm is up or rising.
class BarrierSideController : public engine::Component {
    ENGINE_COMPONENT(BarrierSideController)
public:
    static constexpr float kRaisedAngle = -90.0f;
    /// Easing rate of the arm towards its target angle, per second.
    static constexpr float kArmEasing = 2.5f;

    /// On its own object, which is switched on and off (never the arm's or this component's).
    engine::Ref<Obstacle> _obstacle;
    engine::Ref<engine::Transform> _arrowTransform;
    /// Seconds before the cycle starts; set by the barrier.
    float delay = 0.0f;
    float _interval = 1.0f;
    /// Target arm angle about the left axis: 0 (down) or -90 (up).
    float _angle = 0.0f;

    float interval() const { return _interval; }

    void Start() override;
    void Update() override;

private:
    engine::Routine Cycle();
};
