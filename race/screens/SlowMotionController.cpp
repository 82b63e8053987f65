/*
 * Stops the game by setting the global time scale to 0 and brings it back either at once or along
 * an eased curve measured in unscaled time, which runs on during the freeze.
 */
#include "race/screens/SlowMotionController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"

engine::Routine SlowMotionController::activate() {
    engine::Time::SetTimeScale(0.0f);
    co_await engine::NextFrame();
}

void SlowMotionController::deactivate() { engine::Time::SetTimeScale(1.0f); }

engine::Routine SlowMotionController::easedReturn() {
    _direction = -kReturnSpeed;
    _lerp = 1.0f;
    while (_lerp > 0.0f) {
        updateTime();
        co_await engine::NextFrame();
    }
}

void SlowMotionController::updateTime() {
    _lerp = std::clamp(_lerp + _direction * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    // _lerp runs backwards, from 1 at standstill to 0 at full speed: 1 gives e = 0, 0.5 gives 0.5
    // and 0 gives 1.
    const float e = 0.5f - 0.5f * std::cos((_lerp + 1.0f) * std::numbers::pi_v<float>);
    engine::Time::SetTimeScale(_timeScale * e);
    // A physics step of 0 would never advance the world; at standstill no step runs anyway.
    if (e > 0.0f) engine::Time::SetFixedDeltaTime(_fixedTimeScale * e);
}

ENGINE_REGISTER_COMPONENT(SlowMotionController) {
    type.field("_timeScale", &SlowMotionController::_timeScale)
        .field("_fixedTimeScale", &SlowMotionController::_fixedTimeScale);
}
