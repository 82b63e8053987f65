/*
 * Drives three bodies up and down on opposite sine waves and switches their obstacles from the
 * same waves. Update works everything out from the scene clock, so no state carries over between
 * frames.
 */
#include "race/hazards/SpeedBumpController.h"

#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

using engine::Mathf;
using engine::Vector3;

void SpeedBumpController::Update() {
    const float t = engine::Time::timeSinceLevelLoad();
    // Doubled and then clamped, the wave holds a bump fully up while the sine is above 0.5 and
    // fully down while it is negative.
    const float s = 2.0f * std::sin(t);
    // Half a cycle of phase flips the sign, so the outer pair is down whenever the middle one is
    // raised.
    const float sOuter = 2.0f * std::sin(t + Mathf::PI);
    const float outer = Mathf::Lerp(kDownHeight, 0.0f, Mathf::Clamp01(sOuter));
    const float middle = Mathf::Lerp(kDownHeight, 0.0f, Mathf::Clamp01(s));
    Place(_rigidbody_1.get(), outer);
    Place(_rigidbody_2.get(), middle);
    Place(_rigidbody_3.get(), outer);
    if (Obstacle* o = _bump_1.get()) o->active = sOuter > kActiveAbove;
    // A wave value of 0.5 is a height of -0.5, the halfway point of the rise.
    if (Obstacle* o = _bump_2.get()) o->active = s > kActiveAbove;
    if (Obstacle* o = _bump_3.get()) o->active = sOuter > kActiveAbove;
}

void SpeedBumpController::Place(engine::Rigidbody* body, float height) {
    if (body == nullptr) return;
    // In the controller's own axes: taken in world axes, a turned row of bumps would swap ends every frame
    // and throw the cars on it at hundreds of metres a second.
    const Vector3 local = body->transform()->localPosition();
    // Only the height changes. localPosition is relative to the body's parent, so the bodies'
    // parent must share this controller's space.
    body->MovePosition(transform()->TransformPoint(Vector3(local.x, height, local.z)));
}

ENGINE_REGISTER_COMPONENT(SpeedBumpController) {
    type.field("_bump_1", &SpeedBumpController::_bump_1)
        .field("_bump_2", &SpeedBumpController::_bump_2)
        .field("_bump_3", &SpeedBumpController::_bump_3)
        .field("_rigidbody_1", &SpeedBumpController::_rigidbody_1)
        .field("_rigidbody_2", &SpeedBumpController::_rigidbody_2)
        .field("_rigidbody_3", &SpeedBumpController::_rigidbody_3);
}
