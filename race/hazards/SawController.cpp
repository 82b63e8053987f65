/*
 * Start lays out the rail once and stores its two ends; Update then slides the blade between them
 * by a sine of the level clock and spins the blade's view separately. A change to _length after
 * Start has no effect on the rail or the sweep.
 */
#include "race/hazards/SawController.h"

#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

void SawController::Start() { Layout(); }

void SawController::Layout() {
    const float length = static_cast<float>(_length);
    _fromPosition = Vector3::zero;
    _destPosition = Vector3::forward * length;
    if (engine::Transform* middle = _capMiddleTransform.get()) {
        // At length 0 the middle is hidden, the cap sits at the origin and both ends coincide, so
        // the blade stays put.
        middle->gameObject()->SetActive(_length > 0);
        middle->SetLocalScale(Vector3(length, 1.0f, 1.0f));
    }
    if (engine::Transform* cap = _capTransform.get()) cap->SetLocalPosition(Vector3::forward * length);
}

void SawController::Update() {
    const float t = engine::Time::timeSinceLevelLoad();
    // The sine is mapped from -1..1 to 0..1: the blade is mid-rail at t = 0, at the far end at π/2
    // s and at the near end at 3π/2 s.
    if (engine::Transform* blade = _bladeTransform.get())
        blade->SetLocalPosition(Vector3::Lerp(_fromPosition, _destPosition, std::sin(t) * 0.5f + 0.5f));
    if (engine::Transform* view = _bladeViewTransform.get())
        view->Rotate(Vector3(0.0f, 0.0f, _speed * engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(SawController) {
    type.field("_length", &SawController::_length)
        .field("_speed", &SawController::_speed)
        .field("_bladeTransform", &SawController::_bladeTransform)
        .field("_bladeViewTransform", &SawController::_bladeViewTransform)
        .field("_capMiddleTransform", &SawController::_capMiddleTransform)
        .field("_capTransform", &SawController::_capTransform);
}
