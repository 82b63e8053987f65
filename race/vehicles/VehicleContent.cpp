#include "race/vehicles/VehicleContent.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/physics/PhysicsContent.h"

// Outside any namespace, so the linked registration functions are the global ones.
static void linkVehicleComponents() {
    ENGINE_LINK_COMPONENT(Obstacle);
    ENGINE_LINK_COMPONENT(ObstacleRigid);
    ENGINE_LINK_COMPONENT(Car);
    ENGINE_LINK_COMPONENT(Oil);
    ENGINE_LINK_COMPONENT(Skidmarks);
    ENGINE_LINK_COMPONENT(DestructibleVehicle);
    ENGINE_LINK_COMPONENT(ParticleRigidController);
    ENGINE_LINK_COMPONENT(VehicleParticleManager);
    ENGINE_LINK_COMPONENT(ReturnToRace);
}

namespace velmora {

void VehicleContent::Register() {
    // Car and debris templates hold bodies and colliders.
    engine::PhysicsContent::Register();
    linkVehicleComponents();
}

}  // namespace velmora
