/*
 * Spins the object a little each frame, scaled by the frame time so that the rate is independent
 * of frame rate.
 */
#include "race/hazards/PropellerFanController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void PropellerFanController::Update() {
    transform()->Rotate(engine::Vector3(0.0f, 0.0f, _speed * engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(PropellerFanController) { type.field("_speed", &PropellerFanController::_speed); }
