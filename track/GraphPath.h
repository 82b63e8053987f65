#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "track/Segment.h"
#include "track/Waypoint.h"

namespace velmora {

/// A level's waypoint graph: the Waypoint components below this object, cut into segments between forks and
/// merges, with the depth-first lap search the racers and trains follow. Every search returns a new list.
class GraphPath : public engine::Component {
    ENGINE_COMPONENT(GraphPath)
public:
    GraphPath() = default;
    /// A clone collects and cuts its own waypoints.
    GraphPath(const GraphPath& other);

    /// 0 marks the graph the race drives on.
    int Priority = 0;
    std::vector<std::shared_ptr<Segment>> segments;

    /// Prepares the graph for searching; may run again (segments are rebuilt).
    void Init();
    /// The waypoints in hierarchy order, collected on first use and never refreshed.
    const WaypointList& GetWaypoints();
    std::vector<std::shared_ptr<Segment>> CreateSegments(Waypoint* startFromWaypoint);
    void ConnectSegments();
    /// Each segment once per occurrence of the waypoint in its run, in segment order.
    std::vector<Segment*> FindSegmentByWaypoint(const Waypoint* waypoint) const;

    WaypointList FindPath(Waypoint* fromWaypoint, Waypoint* toWaypoint, bool random, bool basePath);
    WaypointList GetLapPath(bool random, bool basePath);
    /// A lap from the start that passes `fromWaypoint`, on the main line after it.
    WaypointList GetLapPath(Waypoint* fromWaypoint);

    /// Nearest by straight distance; the earliest wins ties; null for an empty graph.
    Waypoint* GetNearestWaypoint(const engine::Vector3& position);
    /// Index in the waypoint array; the last waypoint gives -1 like an absent one.
    int GetWaypointNum(const Waypoint* waypoint);

    Waypoint* pathStartWaypoint() const { return _pathStartWaypoint.get(); }
    WaypointList _testPath;

private:
    WaypointList allWaypoints();
    WaypointList malformed(const char* what);

    WaypointList _waypoints;
    bool _collected = false;
    WaypointList _forkWaypoints;
    engine::Ref<Waypoint> _pathStartWaypoint;
};

}  // namespace velmora
