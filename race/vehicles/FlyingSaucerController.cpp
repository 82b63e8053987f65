/*
 * Hovers the body between 0.25 and 0.75 above its parent's origin on a sine, after the base class
 * has animated its parts.
 */
#include "race/vehicles/FlyingSaucerController.h"

#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"

void FlyingSaucerController::Update() {
    DestructibleVehicle::Update();
    const float t = engine::Time::timeSinceLevelLoad() * 5.0f;
    transform()->SetLocalPosition(engine::Vector3(0.0f, std::sin(t) * 0.25f + 0.5f, 0.0f));
}

ENGINE_REGISTER_COMPONENT(FlyingSaucerController) { type.base<DestructibleVehicle>(); }
