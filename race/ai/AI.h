#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/flow/RaceManagerDriver.h"

class Car;
class Obstacle;

/// The level's obstacle registry; one list object is shared by the level and every driver.
using ObstacleList = std::vector<engine::Ref<Obstacle>>;

/// The driver every car carries. An opponent's follows the lap path every second frame, bends its heading around
/// the level's obstacles and hands the car a move vector; the player's only keeps the cursors, the checkpoints and
/// the wrong-way test. Angles are in degrees except the avoidance turn, which is in radians.
class AI : public RaceManagerDriver {
    ENGINE_COMPONENT(AI)
public:
    // OnCheckPoint, OnWrongWay and OnRightWay come from RaceManagerDriver.
    /// No waypoint was reached for `_helpTime` timer units.
    engine::Event<> OnHelpMe;

    bool _isBrake = false;
    /// Stuck threshold; the timer adds only acting frames, so 4 units are about 8 s of play.
    float _helpTime = 4.0f;
    float _helpTimer = 0.0f;
    float _avoidDistance = 0.0f;
    /// Look-ahead cursor: the target lies beyond this waypoint.
    int currentAIWaypoint = 0;
    int wrongWayWaypoint = 0;
    int currentCarWaypoint = 0;
    /// The next waypoint to pass.
    int currentPathAIWaypoint = 0;
    float temDist = 0.0f;
    /// The steering target.
    engine::Vector3 relativeAIWaypointPosition;
    engine::Vector3 relativeCarPosition;
    engine::Vector3 relativePathWaypointPosition;
    engine::Vector3 relativePathAIWaypointPosition;
    engine::Vector3 relativeCarPositionWrongWay;
    engine::Ref<Car> car;
    /// Predicted position of the current step.
    engine::Vector3 carPosition;
    /// Angle between the car's heading and the wanted heading, over 180.
    float _rotatePowerABS = 0.0f;
    std::shared_ptr<ObstacleList> neighbors;
    /// The own car as an obstacle.
    engine::Ref<Obstacle> curObstacle;
    /// Only z is used: the base throttle.
    engine::Vector3 _moveVector;
    float distPathNext = 0.0f;
    float distPathPre = 0.0f;
    float distPathAINext = 0.0f;
    float distCarNext = 0.0f;
    float distWrongWayNext = 0.0f;
    float distWrongWayPre = 0.0f;
    float curFollowDist = 0.0f;
    engine::Vector3 _dirMoveVector;
    /// The eased heading handed to the car.
    engine::Vector3 _wantedDirMoveVector;
    float _aiDashingDriver = 0.0f;
    float _aiPathFollowMinDistance = 0.0f;
    float _aiPathFollowMaxDistance = 0.0f;
    float _aiPathFollowPower = 0.0f;
    float _aiAvoidCarsDistance = 0.0f;
    float _aiAvoidObstacleDistance = 0.0f;
    float _aiAvoidObstaclePower = 0.0f;
    float _aiArriveObstacleDistance = 0.0f;
    float _aiArriveObstaclePower = 0.0f;
    int _counter = 0;
    engine::Vector3 carPathPos;

    void Awake() override;
    void Update() override;

    void SetPath(const velmora::WaypointList& waypointsList, velmora::Waypoint* waypoint) override;
    void SetWaypointIndex(int index) override;
    /// Fills the tuning table; val 0..1.
    void SetAiDifficalt(float val);
    /// The target lies straight ahead along a straight stretch.
    bool CanUseNitro() const;
    /// One navigation step; returns the move vector (heading x, throttle, heading z).
    engine::Vector3 NavigateTowardsWaypoint(float avoidWeight);
    /// The heading turned about the vertical by every neighbour in the way (y unchanged).
    engine::Vector3 Avoid(const engine::Vector3& dirMoveVector);
    float DistToEndLap() override;
    float DistToEndLap(int offsetFromEnd) override;
    float DistToStartLap() const;
    void DisaleAIControl() override { _isBrake = true; }
    Car* GetCar() const;
    int CurentWaypoint() const { return currentAIWaypoint; }

private:
    engine::Vector3 WaypointPosition(int index) const;
    /// Start of the segment that ends at waypoint `index`.
    engine::Vector3 SegmentStart(int index) const;
    void UpdateWrongWay(const engine::Vector3& position, const engine::Vector3& forward);
    void PlayerShortcut(const engine::Vector3& position);
};
