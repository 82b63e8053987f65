#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/core/GameObject.h"
#include "framework/events/ComponentProxy.h"
#include "framework/steering/Vehicle.h"

namespace cobrill::steering {

class CellSpacePartition;

/// The scene's steering stage: its vehicles, the flee target and neighbour tagging.
class SteeringController : public ComponentProxy {
    ENGINE_COMPONENT(SteeringController)
public:
    SteeringController();
    SteeringController(const SteeringController& other);
    ~SteeringController() override;

    /// Untags every vehicle, then tags those other than `entity` whose bounds come within `radius` of it.
    static void TagNeighbors(const Vehicle* entity, const std::vector<engine::Ref<Vehicle>>& vehicles, float radius);
    void TagVehiclesWithinViewRange(const Vehicle* vehicle, float range);

    const engine::Rect& getBounds() const { return bounds; }

    engine::Ref<Vehicle> player;
    std::vector<engine::Ref<Vehicle>> vehicles;
    std::vector<engine::Ref<engine::GameObject>> obstacles;
    /// What fleeing vehicles run from.
    engine::Vector3 crosshair{50, 50, 10};
    engine::Rect bounds;
    /// Null until a caller sets one up.
    std::unique_ptr<CellSpacePartition> CellSpace;
    float stageWidth = 100;
    float stageHeight = 100;
    float stageDeep = 30;
};

}  // namespace cobrill::steering
