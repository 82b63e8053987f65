#include "race/vehicles/VehicleContent.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/audio/AudioContent.h"
#include "engine/physics/PhysicsContent.h"
#include "race/vehicles/Spring.h"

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
    // The car templates carry their presentation, so whoever spawns cars can read them.
    ENGINE_LINK_STRUCT(Wheel);
    ENGINE_LINK_COMPONENT(CarView);
    ENGINE_LINK_COMPONENT(TrackController);
    ENGINE_LINK_COMPONENT(ElasticCollisionModifier);
    // Special bodies, after the cube body they build on.
    ENGINE_LINK_COMPONENT(TractorController);
    ENGINE_LINK_COMPONENT(CartController);
    ENGINE_LINK_COMPONENT(CarriageController);
    ENGINE_LINK_COMPONENT(FlyingSaucerController);
    ENGINE_LINK_COMPONENT(SnowScooterController);
    ENGINE_LINK_COMPONENT(BigFootController);
    ENGINE_LINK_COMPONENT(BobsleighController);
    ENGINE_LINK_COMPONENT(VehicleBase);
    ENGINE_LINK_COMPONENT(MotorcycleController);
    ENGINE_LINK_COMPONENT(SidecarController);
    ENGINE_LINK_COMPONENT(DestroybleCarElement);
    fennick::LinkSpring();
}

namespace velmora {

void VehicleContent::Register() {
    // Car and debris templates hold bodies, colliders and sounds.
    engine::PhysicsContent::Register();
    engine::AudioContent::Register();
    linkVehicleComponents();
}

}  // namespace velmora
