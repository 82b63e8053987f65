/*
 * Turns the waypoints and their edges into a matrix of distances and answers route queries on it.
 * Start collects the points, builds the matrix and logs it; the matrix must exist before
 * getWaysFromPoint can accept an index. A query runs in two stages: getWaysFromPoint computes the
 * routes from one start to all points, and getWayToPoint picks one route and turns it back into
 * waypoints. Waypoint numbers count from 1, while matrix rows and the entries of the route table
 * count from 0.
 */
#include "framework/steering/GraphPath.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/pickers/GizmoLines.h"
#include "framework/pickers/GizmosLite.h"
#include "framework/steering/WayPoint.h"

namespace cobrill::steering {

void GraphPath::Start() {
    // This fills _points and _rootPoint, which give the matrix its size and the walk its starting
    // point.
    initialize();
    const std::size_t n = _points.size();
    _matrix.assign(n, std::vector<float>(n, 0.0f));
    engine::Log::Info(formatMatrix("before:\n"));
    buildMatrix();
    engine::Log::Info(formatMatrix("after:\n"));
    // The start-up route query names waypoint 9, so a smaller graph has nothing to show.
    if (n >= 9) makePath(1, 9);
}

void GraphPath::buildMatrix() {
    const std::size_t n = _points.size();
    _matrix.assign(n, std::vector<float>(n, 0.0f));
    for (const auto& ref : _points) {
        // visit skips points that are already marked, so marks left from an earlier build would
        // cut the walk short.
        if (ref) ref->_isTraversed = false;
    }
    // Only edges of points that can be reached from the root are entered; a point outside that
    // reach keeps a row of zeros.
    if (WayPoint* root = _rootPoint.get()) visit(root);
}

void GraphPath::visit(WayPoint* point) {
    // Marked before its edges are followed, so that a cycle such as 1 > 2 > 1 ends instead of
    // recursing forever.
    point->_isTraversed = true;
    const int n = static_cast<int>(_matrix.size());
    for (const auto& edge : point->edges) {
        WayPoint* next = edge.get();
        if (next == nullptr) continue;
        const int a = point->_index;
        const int b = next->_index;
        // An index outside the graph would write past the matrix.
        if (a < 1 || a > n || b < 1 || b > n) {
            engine::Log::Error("Way point index out of range in edge " + std::to_string(a) + " > " +
                               std::to_string(b) + ".");
        } else {
            // Each edge is stored in its own direction only. With point 1 at (0, 0, 0) and point 2
            // at (3, 4, 0), the edge 1 > 2 puts 5 in [0][1], and [1][0] stays 0 unless point 2
            // also lists point 1.
            _matrix[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] =
                engine::Vector3::Distance(point->transform()->position(), next->transform()->position());
        }
        if (!next->_isTraversed) visit(next);
    }
}

std::string GraphPath::formatMatrix(const std::string& title) const {
    std::string text = title;
    char cell[32];
    for (std::size_t row = 0; row < _matrix.size(); ++row) {
        text += "[" + std::to_string(row) + "]=";
        for (float value : _matrix[row]) {
            std::snprintf(cell, sizeof cell, "%.2f", static_cast<double>(value));
            text += std::string(cell) + ", ";
        }
        text += "\n";
    }
    return text;
}

// Dijkstra's algorithm with a plain scan for the nearest open point, so the time grows with the
// square of the number of points. It works on the matrix as last built; points moved since then
// keep their old distances.
std::vector<std::vector<int>> GraphPath::getWaysFromPoint(int pointIndex) const {
    engine::Log::Info("getWaysFromPoint(): " + std::to_string(pointIndex));
    const int n = static_cast<int>(_matrix.size());
    if (pointIndex < 1 || pointIndex > n) {
        throw std::runtime_error("Cannot find way point with index " + std::to_string(pointIndex) + ".");
    }
    const int s = pointIndex - 1;
    constexpr float kUnreached = std::numeric_limits<float>::infinity();
    std::vector<float> dist(static_cast<std::size_t>(n), kUnreached);
    std::vector<int> parent(static_cast<std::size_t>(n), -1);
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    dist[static_cast<std::size_t>(s)] = 0;
    for (int round = 0; round < n; ++round) {
        int u = -1;
        // Picks the nearest point that is reached but not done; of equal distances the lower index
        // wins.
        for (int i = 0; i < n; ++i) {
            if (!done[static_cast<std::size_t>(i)] && dist[static_cast<std::size_t>(i)] < kUnreached &&
                (u == -1 || dist[static_cast<std::size_t>(i)] < dist[static_cast<std::size_t>(u)])) {
                u = i;
            }
        }
        // The points still open cannot be reached from the start, so their parent stays -1.
        if (u == -1) break;
        done[static_cast<std::size_t>(u)] = true;
        const auto& row = _matrix[static_cast<std::size_t>(u)];
        for (int v = 0; v < n; ++v) {
            const float w = row[static_cast<std::size_t>(v)];
            // Zero stands for "no edge", so two linked points at the same position count as not
            // linked.
            if (w == 0.0f || done[static_cast<std::size_t>(v)]) continue;
            const float candidate = dist[static_cast<std::size_t>(u)] + w;
            // Greater or equal: of two equal routes the one found later wins.
            if (dist[static_cast<std::size_t>(v)] >= candidate) {
                dist[static_cast<std::size_t>(v)] = candidate;
                // With edges 1 > 2 and 2 > 3 of length 1 and 1 > 3 of length 2, the direct edge
                // first gives point 3 the distance 2 and parent 0. The way through point 2 also
                // costs 2 and replaces it with parent 1, so the row for point 3 becomes 2, 1, 0.
                parent[static_cast<std::size_t>(v)] = u;
            }
        }
    }
    std::vector<std::vector<int>> results(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), -1));
    for (int i = 0; i < n; ++i) {
        if (i == s || parent[static_cast<std::size_t>(i)] == -1) continue;
        auto& row = results[static_cast<std::size_t>(i)];
        std::size_t k = 0;
        for (int node = i; node != -1 && k < row.size(); node = parent[static_cast<std::size_t>(node)]) {
            row[k++] = node;
        }
    }
    return results;
}

// Expects the table from getWaysFromPoint. The row runs from the destination back to the start
// with -1 at its end, so reading it in reverse skips the padding first and then gives the route in
// travel order: 2, 1, 0 becomes 1 > 2 > 3.
std::vector<WayPoint*> GraphPath::getWayToPoint(const std::vector<std::vector<int>>& results, int pointIndex) const {
    engine::Log::Info("getWayToPoint(): " + std::to_string(pointIndex));
    if (pointIndex < 1 || pointIndex > static_cast<int>(results.size())) {
        throw std::runtime_error("Cannot find way point with index " + std::to_string(pointIndex) + ".");
    }
    const auto& row = results[static_cast<std::size_t>(pointIndex - 1)];
    std::vector<WayPoint*> way;
    std::string line = "Way to [" + std::to_string(pointIndex) + "]=";
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
        if (*it < 0) continue;
        way.push_back(findWayPoint(*it + 1));
        line += " > " + std::to_string(*it + 1);
    }
    engine::Log::Info(line);
    return way;
}

// Equal endpoints give an empty way, because the start's own row holds only -1.
std::vector<WayPoint*> GraphPath::makePath(int fromPoint, int toPoint) const {
    return getWayToPoint(getWaysFromPoint(fromPoint), toPoint);
}

WayPoint* GraphPath::findWayPoint(int index) const {
    for (const auto& ref : _points) {
        if (ref && ref->_index == index) return ref.get();
    }
    throw std::runtime_error("Cannot find way point with index " + std::to_string(index) + ".");
}

void GraphPath::OnDrawGizmos() {
    GizmosLite::color = pathColor;
    // Collects the points afresh instead of reading _points, so drawing does not depend on Start
    // having run.
    for (WayPoint* point : collectPoints()) {
        nameWayPoint(point, "Waypoint_" + std::to_string(point->_index));
        GizmoLines::DrawWireSphere(point->transform()->position(), pointRadius, pathColor);
        for (const auto& edge : point->edges) {
            if (edge) GizmosLite::drawLineArrowXY(point->transform()->position(), edge->transform()->position());
        }
    }
}

ENGINE_REGISTER_COMPONENT_AS(GraphPath, "cobrill.steering.GraphPath") { type.base<Path>(); }

}  // namespace cobrill::steering
