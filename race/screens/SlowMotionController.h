#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// Holds the freeze of a pausing tutorial toast: the game stands at time scale 0 until the toast hides.
class SlowMotionController : public engine::Component {
    ENGINE_COMPONENT(SlowMotionController)
public:
    static constexpr float kReturnSpeed = 0.5f;

    /// The time scale and physics step an eased return goes back to (scene values).
    float _timeScale = 1.0f;
    float _fixedTimeScale = 0.02f;
    float _direction = 1.0f;
    float _lerp = -1.0f;

    /// Freezes at once; the routine ends one frame later.
    engine::Routine activate();
    void deactivate();
    /// Back from standstill to `_timeScale` over 2 s of unscaled time, eased.
    engine::Routine easedReturn();
    void updateTime();
};
