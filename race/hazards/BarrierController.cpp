/*
 * Offsets the two arms of a barrier by one interval, so that with equal intervals one rises while
 * the other falls.
 */
#include "race/hazards/BarrierController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void BarrierController::Awake() {
    BarrierSideController* left = _leftSide.get();
    BarrierSideController* right = _rightSide.get();
    const bool leftWaits = engine::Random::value() > 0.5f;
    engine::Log::Warning(name());
    engine::Log::Warning(leftWaits ? "left side waits" : "right side waits");
    if (left == nullptr || right == nullptr) {
        engine::Log::Warning("BarrierController '" + name() + "' needs both sides.");
        return;
    }
    // Must be set before the arm's coroutine reads it. With intervals of 2 seconds and the left
    // side waiting, the right arm first switches at 2 seconds and the left at 4.
    left->delay = leftWaits ? left->interval() : 0.0f;
    right->delay = leftWaits ? 0.0f : right->interval();
}

ENGINE_REGISTER_COMPONENT(BarrierController) {
    type.field("_leftSide", &BarrierController::_leftSide).field("_rightSide", &BarrierController::_rightSide);
}
