#pragma once
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "race/vehicles/DestructibleVehicle.h"

/// A snow vehicle's cube body: its snow spray stops while the car is exploded and plays again once it is
/// reassembled. The big foot and the bobsleigh spray the same way.
class SnowScooterController : public DestructibleVehicle {
    ENGINE_COMPONENT(SnowScooterController)
public:
    engine::Ref<engine::ParticleSystem> snowParticles;

    void explode(const engine::Vector3& direction) override;

private:
    void onRestored();
};
