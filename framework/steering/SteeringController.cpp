/*
 * Holds the stage that vehicles steer in and marks which of them are near a given one. The mark is
 * stored on the vehicles themselves, so a result lasts only until the next tagging pass over the
 * same list. Read the tags before asking for another vehicle's neighbours.
 */
#include "framework/steering/SteeringController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "framework/steering/CellSpacePartition.h"
#include "framework/steering/Vehicle.h"

namespace cobrill::steering {

SteeringController::SteeringController() = default;

// Written by hand because the unique_ptr CellSpace rules out an implicit copy. A copy starts with
// a null CellSpace, and a new field has to be added here to be carried over.
SteeringController::SteeringController(const SteeringController& other)
    : ComponentProxy(other),
      player(other.player),
      vehicles(other.vehicles),
      obstacles(other.obstacles),
      crosshair(other.crosshair),
      bounds(other.bounds),
      stageWidth(other.stageWidth),
      stageHeight(other.stageHeight),
      stageDeep(other.stageDeep) {}

// Defined here because unique_ptr needs the complete CellSpacePartition to delete it, and the
// header only declares it.
SteeringController::~SteeringController() = default;

void SteeringController::TagNeighbors(const Vehicle* entity, const std::vector<engine::Ref<Vehicle>>& vehicles,
                                      float radius) {
    const engine::Vector3 centre = entity->transform()->position();
    for (const auto& ref : vehicles) {
        Vehicle* v = ref.get();
        if (v == nullptr) continue;
        // Done before the check for `entity`, so the vehicle itself also ends up untagged.
        v->unTag();
        if (v == entity) continue;
        // Squares are compared to avoid a square root. With radius 10 and a bounding radius of 3
        // the reach is 13, so a squared distance below 169 is tagged and exactly 169 is not.
        const float reach = v->boundingRadius() + radius;
        if ((v->transform()->position() - centre).sqrMagnitude() < reach * reach) v->tag();
    }
}

void SteeringController::TagVehiclesWithinViewRange(const Vehicle* vehicle, float range) {
    TagNeighbors(vehicle, vehicles, range);
}

ENGINE_REGISTER_COMPONENT_AS(SteeringController, "cobrill.steering.SteeringController") {
    type.base<ComponentProxy>()
        .field("player", &SteeringController::player)
        .field("vehicles", &SteeringController::vehicles)
        .field("obstacles", &SteeringController::obstacles)
        .field("crosshair", &SteeringController::crosshair)
        .field("stageWidth", &SteeringController::stageWidth)
        .field("stageHeight", &SteeringController::stageHeight)
        .field("stageDeep", &SteeringController::stageDeep);
}

}  // namespace cobrill::steering
