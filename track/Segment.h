#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "track/Waypoint.h"

namespace velmora {

using WaypointList = std::vector<engine::Ref<Waypoint>>;

/// A run of waypoints between two node waypoints (start, fork or merge), both ends included.
class Segment {
public:
    explicit Segment(Waypoint* waypoint);
    explicit Segment(WaypointList waypoints);

    std::string name;
    /// Links to segments owned by the same graph.
    std::vector<Segment*> NextSegments;
    std::vector<Segment*> PrevSegments;

    /// Throw std::out_of_range on an empty run.
    Waypoint* GetFirstWaypoint() const;
    Waypoint* GetLastWaypoint() const;
    /// The run without its ends; empty (none) when the run has fewer than three waypoints.
    std::optional<WaypointList> GetIntermediateWaypoints() const;
    /// Straight-line length along the run, computed once.
    float GetLenght();

    const WaypointList& waypoints() const { return _waypoints; }
    WaypointList& waypoints() { return _waypoints; }
    bool Contains(const Waypoint* waypoint) const;

private:
    WaypointList _waypoints;
    float _lenght = -1.0f;
};

}  // namespace velmora
