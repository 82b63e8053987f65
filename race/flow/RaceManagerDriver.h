#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "track/Segment.h"
#include "track/TrackPath.h"
#include "track/Waypoint.h"

class Racer;

/// What the race referee needs of a car's driver (every car, the player's included, carries one). The AI driver
/// derives from it; tests use a scripted one.
class RaceManagerDriver : public engine::Component {
public:
    /// Raised when the path cursor reaches the next waypoint of the lap path, or is moved to one.
    engine::Event<RaceManagerDriver*> OnCheckPoint;
    /// One of the two on every acting step; sender is the driver.
    engine::Event<RaceManagerDriver*> OnWrongWay;
    engine::Event<RaceManagerDriver*> OnRightWay;

    /// Index in the lap path of the last waypoint passed (0 once it wraps to the start).
    int currentPathWaypoint = 0;
    /// The lap path; created by the first SetPath.
    std::optional<velmora::TrackPath> path;
    std::shared_ptr<Racer> racer;
    float difficult = 1.0f;
    bool isPlayer = false;
    bool isControlled = false;
    bool IsUseBasePath = true;

    /// Gives a new lap path and moves the cursors to `waypoint` (index 0 when null); the first call only fills it.
    virtual void SetPath(const velmora::WaypointList& waypointsList, velmora::Waypoint* waypoint) = 0;
    /// Moves every cursor to `index`, sets the racer's checkpoint to index - 1 and raises OnCheckPoint unless 0.
    virtual void SetWaypointIndex(int index) = 0;
    virtual float DistToEndLap() = 0;
    virtual float DistToEndLap(int offsetFromEnd) = 0;
    /// The driver no longer steers and its throttle is 0.
    virtual void DisaleAIControl() = 0;

protected:
    RaceManagerDriver() = default;
    RaceManagerDriver(const RaceManagerDriver&) = default;
};
