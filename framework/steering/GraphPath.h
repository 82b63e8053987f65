#pragma once
#include <string>
#include <vector>

#include "framework/steering/Path.h"

namespace cobrill::steering {

/// Waypoints linked by their edges into a directed graph, with shortest routes between them.
class GraphPath : public Path {
    ENGINE_COMPONENT(GraphPath)
public:
    /// Builds the distance matrix and logs it, then the route from waypoint 1 to 9 when there are that many.
    void Start() override;
    bool isFinished() override { return false; }
    void setNextWaypoint() override {}
    void OnDrawGizmos() override;

    /// Fills the matrix from the root's edges, depth first: matrix[a - 1][b - 1] is the length of the edge a→b.
    void buildMatrix();
    /// Shortest routes from waypoint `pointIndex` (1-based): row i lists i, its parent, and so on back to the
    /// start, padded with -1; all -1 for the start itself and for points it cannot reach.
    std::vector<std::vector<int>> getWaysFromPoint(int pointIndex) const;
    /// The route to waypoint `pointIndex`, start first; empty when there is none.
    std::vector<WayPoint*> getWayToPoint(const std::vector<std::vector<int>>& results, int pointIndex) const;
    std::vector<WayPoint*> makePath(int fromPoint, int toPoint) const;

    const std::vector<std::vector<float>>& matrix() const { return _matrix; }

private:
    void visit(WayPoint* point);
    std::string formatMatrix(const std::string& title) const;
    /// Throws "Cannot find way point with index <index>." when no point has that index.
    WayPoint* findWayPoint(int index) const;

    std::vector<std::vector<float>> _matrix;
};

}  // namespace cobrill::steering
