#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/events/ComponentProxy.h"
#include "framework/steering/WayPoint.h"

namespace cobrill::steering {

/// A set of waypoints gathered from the path object and its active descendants. The kinds of path
/// (LinearPath, GraphPath) give the traversal; on the base those operations raise an error.
class Path : public ComponentProxy {
    ENGINE_COMPONENT(Path)
public:
    virtual int targetPointIndex() const { return _targetPointIndex; }
    virtual void targetPointIndex(int value) { _targetPointIndex = value; }
    virtual bool isFinished();
    virtual void setNextWaypoint();
    virtual void createRandomPath(int wayPointsCount);
    void Start() override;
    /// Scene-editing aid: draws the points and links through the gizmo recorder.
    virtual void OnDrawGizmos() {}

    /// Collects the points, clears their traversal flags and makes the first the root.
    void initialize();
    /// The `_index` of the nearest point (the first of equals), -1 without points.
    int getClosestWayPointIndex(const engine::Vector3& position) const;
    int count() const { return static_cast<int>(_points.size()); }
    WayPoint* rootPoint() const { return _rootPoint.get(); }
    int currentPointIndex() const { return _currentPointIndex; }

    engine::Color pathColor = engine::Color::green;
    float pointRadius = 0.5f;

protected:
    /// The waypoints of the path object and its active descendants, depth first.
    std::vector<WayPoint*> collectPoints() const;
    /// Renames a point to `name` when it is called otherwise.
    static void nameWayPoint(WayPoint* point, const std::string& name);

    std::vector<engine::Ref<WayPoint>> _points;
    engine::Ref<WayPoint> _rootPoint;
    int _currentPointIndex = -1;
    int _targetPointIndex = -1;
};

}  // namespace cobrill::steering
