#pragma once
#include "engine/math/Vector3.h"
#include "track/Segment.h"

namespace velmora {

/// The ordered lap one follower drives: a closed loop on campaign tracks, an open line on generated ones.
/// Distance operations index directly and throw std::out_of_range outside the list.
class TrackPath {
public:
    TrackPath() = default;
    explicit TrackPath(const WaypointList& waypointsList);

    WaypointList waypoints;
    /// Store the given lists back to front.
    bool reverse = false;

    /// Read on every call, so all paths follow the current hand-over flag.
    static bool IsCircle();

    void SetWaypoints(const WaypointList& waypointsList);
    int GetWaypointsCount() const { return _waypointsCount; }
    float GetLenghtPath() const { return _lenghtPath; }
    /// The length without the last waypoint, measured on the first call and kept from then on.
    float GetQuickRaceLenghtPath();

    float DistanceToEnd(int waypointNum) const { return DistanceToEnd(waypointNum, 0); }
    float DistanceToEnd(int waypointNum, int endOffset) const;
    /// Back to waypoint 1; the stretch to waypoint 0 and the loop's closing stretch are not counted.
    float DistanceToStart(int waypointNum) const;
    int NextWaypoint(int index) const;
    int PreWaypoint(int index) const;
    /// Logs and gives the zero vector at or beyond the count.
    engine::Vector3 WaypointPosition(int num) const;

private:
    engine::Vector3 positionAt(int index) const;
    float distance(int a, int b) const;

    int _waypointsCount = 0;
    float _lenghtPath = -1.0f;
    float _qRaceLenghtPath = -1.0f;
};

}  // namespace velmora
