/*
 * Extends the base pad with a trigger that gives a fixed amount of health to a car passing the
 * "HealthBooster" check, then flashes.
 */
#include "race/boosters/BoosterRepairController.h"

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"
#include "race/vehicles/Car.h"

void BoosterRepairController::Awake() {
    BoosterController::Awake();
    // Has to follow the base Awake, which finds the shape that shapeMaterial reads.
    _iconMaterial = shapeMaterial();
}

void BoosterRepairController::Update() {
    BoosterController::Update();
    pulseIcon(_iconMaterial);
}

void BoosterRepairController::OnTriggerEnter(engine::Collider* other) {
    Car* car = carOf(other);
    if (car == nullptr || !car->isBoosterAvailable("HealthBooster")) return;
    car->AdjHealth(GlobalSettings::CAR_REPAIR_COUNT);
    Illuminate();
}

ENGINE_REGISTER_COMPONENT(BoosterRepairController) {
    type.base<BoosterController>().field("illumination", &BoosterRepairController::illumination);
}
