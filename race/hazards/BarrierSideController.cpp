/*
 * Splits the arm's motion in two: a coroutine flips the target angle at fixed intervals, and
 * Update eases the arm towards it every frame, with _angle as the only link.
 */
#include "race/hazards/BarrierSideController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

void BarrierSideController::Start() { StartCoroutine(Cycle()); }

engine::Routine BarrierSideController::Cycle() {
    // The delay comes on top of the first interval, so the first switch happens after delay +
    // _interval.
    co_await engine::WaitForSeconds(delay);
    co_await engine::WaitForSeconds(_interval);
    for (;;) {
        // Off as the arm starts to rise, on as it starts to fall back across the road.
        if (Obstacle* o = _obstacle.get()) o->gameObject()->SetActive(_angle == kRaisedAngle);
        // Exact comparison works because the cycle assigns just these two constants.
        _angle = _angle == 0.0f ? kRaisedAngle : 0.0f;
        co_await engine::WaitForSeconds(_interval);
    }
}

void BarrierSideController::Update() {
    engine::Transform* arm = _arrowTransform.get();
    if (arm == nullptr) return;
    const Quaternion target = Quaternion::AngleAxis(_angle, Vector3::left);
    // Each frame covers a share of the remaining turn: 5 percent at a frame time of 0.02 seconds.
    arm->SetLocalRotation(Quaternion::Lerp(arm->localRotation(), target, engine::Time::deltaTime() * kArmEasing));
}

ENGINE_REGISTER_COMPONENT(BarrierSideController) {
    type.field("_obstacle", &BarrierSideController::_obstacle)
        .field("_arrowTransform", &BarrierSideController::_arrowTransform)
        .field("_interval", &BarrierSideController::_interval)
        .field("_angle", &BarrierSideController::_angle);
}
