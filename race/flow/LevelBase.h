#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "race/ai/AI.h"
#include "track/GraphPath.h"
#include "track/LevelInfo.h"

class Car;
class CarSlot;
class Obstacle;

namespace velmora {

/// The race level's base: the grid slots, the obstacle registry every AI driver shares, the race graph, and
/// spawning a car from the catalogue tuned from a slot's stats.
class LevelBase : public engine::Component {
    ENGINE_COMPONENT(LevelBase)
    struct RunValues {
        std::function<std::shared_ptr<engine::GameObject>(const std::string& prefabName)> carTemplates;
    };

public:
    static constexpr float kShadowDistance = 100.0f;

    /// Slot i holds the i-th car.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// Carries the level's LevelInfo.
    engine::Ref<engine::Transform> levelTransform;
    engine::Ref<LevelInfo> levelInfo;
    /// The same list object is every driver's neighbour list.
    std::shared_ptr<ObstacleList> obstacles = std::make_shared<ObstacleList>();
    engine::Ref<GraphPath> graphPath;

    const std::shared_ptr<ObstacleList>& Obsatcles() const { return obstacles; }

    virtual void Init();
    virtual void AddObstacle(Obstacle* obstacle);
    virtual void RemoveObstacle(Obstacle* obstacle);
    /// Instantiates the catalogue car at the pose and tunes it; null when the car or its template is missing.
    /// playerID -1 is an opponent tuned at `upgradeLvl` (0..1), 0 the player tuned from the garage.
    virtual Car* SpawnCar(const std::string& carName, int playerID, const engine::Vector3& position,
                          const engine::Quaternion& rotation, float upgradeLvl);
    virtual void Spawn(int) {}
    virtual void DrawGUI() {}

    /// Maps the slot's current stats onto the car's driving fields.
    static void CalculateParametrs(Car& car, const CarSlot& slot);
    /// The first graph of the scene with Priority 0; throws std::out_of_range when there is none.
    static GraphPath* FindRaceGraph();

    using CarTemplates = std::function<std::shared_ptr<engine::GameObject>(const std::string& prefabName)>;
    /// Where car templates come from when set (a race scene assembled in code); else "Cars/" resources.
    static inline CarTemplates& carTemplates = engine::RunState::Part<RunValues>().carTemplates;
};

}  // namespace velmora
