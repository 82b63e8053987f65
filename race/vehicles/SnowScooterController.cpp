#include "race/vehicles/SnowScooterController.h"

#include "engine/content/ComponentRegistration.h"

void SnowScooterController::explode(const engine::Vector3& direction) {
    DestructibleVehicle::explode(direction);
    if (engine::ParticleSystem* spray = snowParticles.get()) spray->Stop();
    // Removed first, so an explosion before the last reassembly ended still restarts the spray only once.
    onFactoryRestoreEvent.Remove(this, &SnowScooterController::onRestored);
    onFactoryRestoreEvent.Add(this, &SnowScooterController::onRestored);
}

void SnowScooterController::onRestored() {
    onFactoryRestoreEvent.Remove(this, &SnowScooterController::onRestored);
    if (engine::ParticleSystem* spray = snowParticles.get()) spray->Play();
}

ENGINE_REGISTER_COMPONENT(SnowScooterController) {
    type.base<DestructibleVehicle>().field("snowParticles", &SnowScooterController::snowParticles);
}
