/*
 * Tests waypoint paths: the stepwise walk of a linear path with its events, base class queries, a
 * vehicle following a path, shortest routes over a directed graph, and editor drawing. The fixture
 * builds a path object whose children are waypoints, and a tick then starts the path up. Graph
 * tests set their links before that tick, because the distance matrix is built and logged in it.
 * Waypoint indices count from 1, while positions in the walk and matrix rows count from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/pickers/GizmoLines.h"
#include "framework/steering/GraphPath.h"
#include "framework/steering/LinearPath.h"
#include "framework/steering/SteeringBehavior.h"
#include "framework/steering/Vehicle.h"
#include "framework/steering/WayPoint.h"

using cobrill::CustomEvent;
using cobrill::Function;
using cobrill::steering::GraphPath;
using cobrill::steering::LinearPath;
using cobrill::steering::Path;
using cobrill::steering::WayPoint;
using engine::Vector3;

namespace {

struct EventLog {
    std::vector<std::string> events;
    void on(CustomEvent& e) { events.push_back(e.type()); }
    Function fn() { return Function(this, &EventLog::on); }
};

// Keeps the waypoints it made in points, where for the first path built the waypoint with index n
// sits at n - 1.
class PathTest : public ::testing::Test {
protected:
    /// A path object with one child waypoint per position, indices 1, 2, ...
    template <class P>
    P* makePath(const std::vector<Vector3>& positions) {
        auto* go = engine::GameObject::Create("path");
        for (std::size_t i = 0; i < positions.size(); ++i) {
            auto* child = engine::GameObject::Create("p" + std::to_string(i), go->transform());
            child->transform()->SetPosition(positions[i]);
            auto* point = child->AddComponent<WayPoint>();
            point->_index = static_cast<int>(i) + 1;
            // Appends without clearing, so a second path built in the same test lands behind the
            // first.
            points.push_back(point);
        }
        // The path component goes on last, when its child waypoints already exist and carry their
        // indices.
        return go->AddComponent<P>();
    }
    static std::vector<Vector3> line(int n) {
        std::vector<Vector3> out;
        for (int i = 0; i < n; ++i) out.emplace_back(static_cast<float>(i) * 10.0f, 0.0f, 0.0f);
        return out;
    }
    static std::vector<int> indices(const std::vector<WayPoint*>& way) {
        std::vector<int> out;
        for (WayPoint* p : way) out.push_back(p->_index);
        return out;
    }
    // Takes waypoint indices counted from 1 and sets a one-way edge. Two edges leaving the same
    // point need different slots, or the later one overwrites the earlier.
    void link(int from, int to, int slot = 0) {
        points[static_cast<std::size_t>(from - 1)]->edges[static_cast<std::size_t>(slot)] =
            points[static_cast<std::size_t>(to - 1)];
    }

    engine::Engine engine;
    std::vector<WayPoint*> points;
};

}  // namespace

TEST_F(PathTest, LinearPathWalksForwardAndLoopsBackToPositionOne) {
    auto* path = makePath<LinearPath>(line(5));
    path->isLooped(true);
    EventLog log;
    path->addEventListener(CustomEvent::CHANGE, log.fn());
    path->addEventListener(CustomEvent::COMPLETE, log.fn());
    engine.Tick(0.02f);
    ASSERT_EQ(path->count(), 5);
    EXPECT_EQ(path->rootPoint(), points[0]);
    EXPECT_EQ(path->currentPoint(), Vector3(0, 0, 0));

    // Four steps lead from position 0 to 4, the last of five points, with one "change" for each
    // step.
    for (int i = 0; i < 4; ++i) path->setNextWaypoint();
    EXPECT_EQ(path->currentPointIndex(), 4);
    EXPECT_TRUE(path->isFinished());
    // A looped path resumes at position 1, not 0, and this step sends "complete" without a
    // "change".
    path->setNextWaypoint();
    EXPECT_EQ(path->currentPointIndex(), 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"change", "change", "change", "change", "complete"}));

    // Not looped, the end repeats "complete" and stays put.
    path->isLooped(false);
    path->iterator(-1);
    // Running backwards, the end is position 0: this step gets there from 1, and the next finds
    // nothing further and stays.
    path->setNextWaypoint();
    EXPECT_EQ(path->currentPointIndex(), 0);
    path->setNextWaypoint();
    EXPECT_EQ(path->currentPointIndex(), 0);
    EXPECT_EQ(log.events.back(), "complete");

    try {
        // A step of zero would never move the path, so it is refused, and the previous -1 stays in
        // force.
        path->iterator(0);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Iterator should be a non thero value.");
    }
    EXPECT_EQ(path->iterator(), -1);
}

TEST_F(PathTest, TargetPointTurnsThePathTowardsIt) {
    auto* path = makePath<LinearPath>(line(6));
    engine.Tick(0.02f);
    for (int i = 0; i < 3; ++i) path->setNextWaypoint();
    ASSERT_EQ(path->currentPointIndex(), 3);

    // Setting a target also takes the first step at once: from 3 the direction flips to -1 and the
    // position becomes 2. The next step reaches 1 and finishes.
    path->targetPointIndex(1);  // behind a forward path
    EXPECT_EQ(path->iterator(), -1);
    EXPECT_EQ(path->currentPointIndex(), 2);
    EXPECT_FALSE(path->isFinished());
    path->setNextWaypoint();
    EXPECT_TRUE(path->isFinished());

    // The walk stands at 1, so a target of 4 turns it forward again and moves it to 2.
    path->targetPointIndex(4);  // ahead of a backward path
    EXPECT_EQ(path->iterator(), 1);
    EXPECT_EQ(path->currentPointIndex(), 2);

    path->targetPointIndex(2);  // the current point: nothing more
    EXPECT_EQ(path->iterator(), 1);
    EXPECT_TRUE(path->isFinished());

    // Without a target the end of the path counts again, and position 2 of six points is not the
    // end.
    path->targetPointIndex(-1);  // clearing the target turns nothing
    EXPECT_EQ(path->iterator(), 1);
    EXPECT_EQ(path->currentPointIndex(), 2);
    EXPECT_FALSE(path->isFinished());
}

TEST_F(PathTest, BasePathAndPointQueries) {
    auto* path = makePath<Path>({{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}});
    engine.Tick(0.02f);
    // The base class can be instantiated and refuses these calls at run time. The calls are
    // wrapped in lambdas so that each exception is caught beside its expected message.
    const std::vector<std::pair<std::function<void()>, std::string>> abstract = {
        {[&] { path->isFinished(); }, "Method isFinished is abstract."},
        {[&] { path->setNextWaypoint(); }, "Method setNextWaypoint is abstract."},
        {[&] { path->createRandomPath(3); }, "Method createRandomPath is abstract."},
    };
    for (const auto& [call, message] : abstract) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // The result is the index of the waypoint, counted from 1, not its place in the list: (5, 0,
    // 0) is the second point and gives 2.
    EXPECT_EQ(path->getClosestWayPointIndex(Vector3(4, 1, 0)), 2);
    EXPECT_EQ(path->getClosestWayPointIndex(Vector3(0, 7, 0)), 1) << "the first of equals";

    auto* empty = engine::GameObject::Create("empty")->AddComponent<LinearPath>();
    engine.Tick(0.02f);
    // An empty path has values for "none" here, -1 and null. currentPoint returns a position and
    // has no such value, so it throws.
    EXPECT_EQ(empty->getClosestWayPointIndex(Vector3::zero), -1);
    EXPECT_EQ(empty->rootPoint(), nullptr);
    EXPECT_THROW(empty->currentPoint(), std::out_of_range);

    // Weight order; a null other ranks below.
    points[0]->_weight = 1;
    points[1]->_weight = 2;
    EXPECT_EQ(points[0]->CompareTo(points[1]), -1);
    EXPECT_EQ(points[1]->CompareTo(points[0]), 1);
    EXPECT_EQ(points[0]->CompareTo(points[0]), 0);
    EXPECT_EQ(points[0]->CompareTo(nullptr), 1);
    try {
        // CompareTo accepts other kinds of object too, and finds out at run time that a path is no
        // waypoint.
        points[0]->CompareTo(path);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Object is not a WayPoint.");
    }
}

TEST_F(PathTest, VehicleFollowsThePathAndArrivesAtItsEnd) {
    auto* path = makePath<LinearPath>({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    auto* go = engine::GameObject::Create("agent");
    auto* vehicle = go->AddComponent<cobrill::steering::Vehicle>();
    vehicle->_maxForce = 20;
    vehicle->_maxSpeed = 5;
    vehicle->setPath(path->gameObject());
    EventLog log;
    path->addEventListener(CustomEvent::COMPLETE, log.fn());
    engine.Tick(0.02f);
    vehicle->steeringBehavior()->enableFollowPath(-1);

    // 1500 ticks of 0.02 make 30 seconds. The path is 20 units long and takes at least 4 seconds
    // at top speed 5, which leaves ample time to brake and settle.
    for (int i = 0; i < 1500; ++i) engine.Tick(0.02f);
    EXPECT_EQ(path->currentPointIndex(), 2);
    EXPECT_LT((vehicle->transform()->position() - Vector3(10, 10, 0)).magnitude(), 1.0f);
    EXPECT_LT(vehicle->velocity().magnitude(), 0.5f) << "arriving slows it down";
    EXPECT_FALSE(log.events.empty());
}

TEST_F(PathTest, GraphRoutesTakeTheShortestWayAndTheLaterOfEqualOnes) {
    auto* graph = makePath<GraphPath>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 3, 0}});
    link(1, 2, 0);
    link(2, 3, 0);
    // The direct edge measures √2, about 1.41, against 1 + 1 = 2 by way of point 2. It needs slot
    // 1, since slot 0 of point 1 is taken.
    link(1, 3, 1);
    link(3, 4, 0);
    // The matrix is logged during the first tick, so capturing has to begin before it.
    engine::LogCapture log;
    engine.Tick(0.02f);
    // Row and column are the waypoint indices less one, and an entry of 0 means there is no edge.
    const auto& m = graph->matrix();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_FLOAT_EQ(m[0][1], 1.0f);
    EXPECT_FLOAT_EQ(m[1][2], 1.0f);
    EXPECT_FLOAT_EQ(m[0][2], std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(m[2][3], std::sqrt(5.0f));
    EXPECT_EQ(m[1][0], 0.0f) << "edges run one way";
    EXPECT_TRUE(log.contains("before:\n[0]=0.00, 0.00, 0.00, 0.00, \n"));
    EXPECT_TRUE(log.contains("after:\n[0]=0.00, 1.00, 1.41, 0.00, \n[1]=0.00, 0.00, 1.00, 0.00, \n"));
    EXPECT_FALSE(log.contains("getWaysFromPoint")) << "the start-up query needs nine points";

    // 1→3 direct (1.41) beats 1→2→3 (2).
    EXPECT_EQ(indices(graph->makePath(1, 4)), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(log.contains("Way to [4]= > 1 > 3 > 4"));
    // An empty route stands both for a start that is already the goal and for a goal that cannot
    // be reached. An index that no waypoint has throws instead.
    EXPECT_TRUE(graph->makePath(1, 1).empty());
    EXPECT_TRUE(graph->makePath(4, 1).empty()) << "unreachable";
    EXPECT_THROW(graph->makePath(1, 5), std::runtime_error);
    try {
        graph->makePath(0, 2);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot find way point with index 0.");
    }
}

TEST_F(PathTest, GraphTieAndStartUpQuery) {
    // The graph of the classic example, 1-2-3 with a long direct edge, grown to nine points.
    std::vector<Vector3> positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Six more points, with x from 3 to 8, bring the count to the nine that the start-up query
    // needs.
    for (int i = 3; i < 9; ++i) positions.emplace_back(static_cast<float>(i), 5.0f, 0.0f);
    auto* graph = makePath<GraphPath>(positions);
    link(1, 2, 0);
    link(2, 3, 0);
    link(1, 3, 1);  // length 2, the same as through 2: the route found later (through 2) wins
    // Chains 3 to 9. Without these edges the start-up query from 1 to 9 would find no way.
    for (int i = 3; i < 9; ++i) link(i, i + 1, 2);
    engine::LogCapture log;
    engine.Tick(0.02f);
    EXPECT_TRUE(log.contains("getWaysFromPoint(): 1"));
    EXPECT_TRUE(log.contains("getWayToPoint(): 9"));
    EXPECT_TRUE(log.contains("Way to [9]= > 1 > 2 > 3 > 4 > 5 > 6 > 7 > 8 > 9"));

    const auto rows = graph->getWaysFromPoint(1);
    // There is one row per goal, holding the route backwards in positions counted from 0: goal 3
    // reads 2, 1, 0, and the rest is filled with -1. The row of the starting point itself stays
    // empty.
    EXPECT_EQ(rows[2], (std::vector<int>{2, 1, 0, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(rows[0], std::vector<int>(9, -1));
}

TEST_F(PathTest, EditorDrawingNamesThePointsAndRecordsOnlyWhenSwitchedOn) {
    auto* path = makePath<LinearPath>(line(3));
    engine.Tick(0.02f);
    cobrill::GizmoLines::Clear();
    path->OnDrawGizmos();
    // A linear path names its points by position from 0, so the point with index 3 becomes
    // "Waypoint_2". The renaming happens even while recording is off.
    EXPECT_EQ(points[2]->gameObject()->name(), "Waypoint_2");
    EXPECT_TRUE(cobrill::GizmoLines::lines().empty());

    cobrill::GizmoLines::SetEnabled(true);
    path->OnDrawGizmos();
    EXPECT_EQ(cobrill::GizmoLines::spheres().size(), 3u);
    EXPECT_EQ(cobrill::GizmoLines::lines().size(), 6u) << "two arrows of three strokes";
    EXPECT_EQ(path->currentPointIndex(), 0) << "drawing leaves the walk alone";
    // Switch and list are static and would carry over into other tests.
    cobrill::GizmoLines::SetEnabled(false);
    cobrill::GizmoLines::Clear();

    // Drops the three waypoints of the linear path, so that points[0] is the first point of the
    // graph.
    points.clear();
    auto* graph = makePath<GraphPath>(line(2));
    // An index that differs from the position shows which of the two the graph uses for the name.
    points[0]->_index = 7;
    graph->OnDrawGizmos();
    EXPECT_EQ(points[0]->gameObject()->name(), "Waypoint_7") << "graph points go by index";
}
