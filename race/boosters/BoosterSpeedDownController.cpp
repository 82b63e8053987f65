/*
 * Replaces only the trigger, so the arrow wave and the halo still run as on the speed-up pad; a
 * refused car causes neither flash nor sound.
 */
#include "race/boosters/BoosterSpeedDownController.h"

#include "engine/content/ComponentRegistration.h"
#include "race/vehicles/Car.h"

void BoosterSpeedDownController::OnTriggerEnter(engine::Collider* other) {
    Car* car = carOf(other);
    if (car == nullptr || !car->isBoosterAvailable("SpeedDownBooster")) return;
    car->SlowDown();
    Illuminate();
}

ENGINE_REGISTER_COMPONENT(BoosterSpeedDownController) {
    type.base<BoosterSpeedUpController>().field("illumination", &BoosterSpeedDownController::illumination);
}
