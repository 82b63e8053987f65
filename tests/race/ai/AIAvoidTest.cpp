#include <cmath>
#include <vector>

#include "AIFixture.h"

namespace {
using aifx::Driven;
using engine::Vector3;

class AIAvoidTest : public aifx::AIFixture {
protected:
    /// +z turned by `theta` radians to the right.
    static Vector3 Turned(float theta) { return {std::sin(theta), 0.0f, std::cos(theta)}; }
};

// The driving car sits at the origin facing +z, with the obstacle distance 25, the car distance 15 and both
// radii 3 of difficulty 1. A listed neighbour at 1 m to the side and 10 ahead turns the heading by
// 3 / 1 / |r| x 3.5 = 1.0448 rad away from it; a pick-up there by at most 0.2 x 2 = 0.4 rad towards it.
TEST_F(AIAvoidTest, NeighbourTable) {
    enum Kind { Plain, Pickup, OtherCar, Off, Hidden };
    struct Case {
        const char* what;
        Kind kind;
        Vector3 position;
        float turn;
    };
    const float away = 3.0f / std::sqrt(101.0f) * 3.5f;
    const std::vector<Case> cases = {
        {"obstacle ahead on the right turns left, uncapped", Plain, {1, 0, 10}, -away},
        {"obstacle ahead on the left turns right", Plain, {-1, 0, 10}, away},
        {"pick-up ahead on the right, capped", Pickup, {1, 0, 10}, 0.4f},
        {"pick-up ahead on the left", Pickup, {-1, 0, 10}, -0.4f},
        {"pick-up dead ahead", Pickup, {0, 0, 10}, 0.4f},
        {"obstacle dead ahead: a quarter turn right, not NaN", Plain, {0, 0, 10}, 1.5707963f},
        {"obstacle at 20", Plain, {1, 0, 20}, -3.0f / std::sqrt(401.0f) * 3.5f},
        {"car at 14", OtherCar, {1, 0, 14}, -3.0f / std::sqrt(197.0f) * 3.5f},
        {"car at 20, beyond the car distance", OtherCar, {1, 0, 20}, 0},
        {"behind", Plain, {1, 0, -10}, 0},
        {"level with the car", Plain, {6, 0, 0}, 0},
        {"beyond the distance plus its radius", Plain, {1, 0, 29}, 0},
        {"within distance plus radius but ahead by more than the distance", Plain, {1, 0, 27}, 0},
        {"wider than the two radii", Plain, {6.5f, 0, 10}, 0},
        {"switched off", Off, {1, 0, 10}, 0},
        {"object inactive", Hidden, {1, 0, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine world;
        obstacles = std::make_shared<ObstacleList>();
        MakeLoop();
        Driven d = MakeCar("A", Lap());
        obstacles->push_back(d.car);  // the own car is listed too and never avoided
        if (c.kind == OtherCar) {
            obstacles->push_back(MakeCar("B", Lap(), c.position).car);
        } else {
            Obstacle* o = MakeObstacle(c.position, c.kind == Pickup);
            if (c.kind == Off) o->active = false;
            if (c.kind == Hidden) o->gameObject()->SetActive(false);
        }
        const Vector3 dir = d.ai->Avoid({0.0f, 0.25f, 1.0f});
        const Vector3 expected = Turned(c.turn);
        EXPECT_NEAR(dir.x, expected.x, 1e-4f);
        EXPECT_NEAR(dir.z, expected.z, 1e-4f);
        EXPECT_EQ(dir.y, 0.25f);
    }
}

TEST_F(AIAvoidTest, TurnsAddUpInListOrder) {
    MakeLoop();
    Driven d = MakeCar("A", Lap());
    MakeObstacle({1, 0, 10});
    MakeObstacle({-1, 0, 10});
    const Vector3 both = d.ai->Avoid({0, 0, 1});
    EXPECT_NEAR(both.x, 0.0f, 1e-5f);
    EXPECT_NEAR(both.z, 1.0f, 1e-5f);
}

TEST_F(AIAvoidTest, DestroyedNeighbourIsDroppedAndTheNextStillCounts) {
    MakeLoop();
    Driven d = MakeCar("A", Lap());
    Obstacle* gone = MakeObstacle({-1, 0, 10});
    MakeObstacle({1, 0, 10});
    engine::Object::DestroyImmediate(gone->gameObject());
    const Vector3 dir = d.ai->Avoid({0, 0, 1});
    EXPECT_EQ(obstacles->size(), 1u);
    EXPECT_LT(dir.x, -0.8f);
}

// Geometry that divides by zero must never reach the car as NaN: an obstacle dead ahead, two waypoints at one
// place, and an open path whose last stretch has nothing after it.
TEST_F(AIAvoidTest, DegenerateGeometryStaysFinite) {
    enum Shape { ObstacleAhead, CoincidentWaypoints, OpenPathEnd };
    for (Shape shape : {ObstacleAhead, CoincidentWaypoints, OpenPathEnd}) {
        SCOPED_TRACE(static_cast<int>(shape));
        engine::Engine world;
        obstacles = std::make_shared<ObstacleList>();
        Driven d{};
        if (shape == OpenPathEnd) {
            velmora::ShareData::IsGeneratedTrack = true;
            graph = fixtures::OpenChain(10);
            graph.path->Init();
            d = MakeCar("A", Lap(), {0, 0, 95});
            d.ai->SetWaypointIndex(9);
        } else if (shape == CoincidentWaypoints) {
            graph = fixtures::BuildGraph({{"w0", {0, 0, 0}, {"w1"}, true}, {"w1", {0, 0, 50}, {"w2"}},
                                          {"w2", {0, 0, 50}, {"w3"}}, {"w3", {50, 0, 50}, {"w0"}}});
            graph.path->Init();
            d = MakeCar("A", Lap(), {0, 0, 45});
            d.ai->SetWaypointIndex(1);
        } else {
            MakeLoop();
            d = MakeCar("A", Lap(), {0, 0, 20});
            d.ai->SetWaypointIndex(1);
            MakeObstacle({0, 0, 30});
        }
        d.ai->isControlled = true;
        bool finite = true;
        for (int step = 0; step < 500 && finite; ++step) {
            // Creep forwards so the cursors move through the degenerate stretch.
            Place(d, d.car->transform()->position() + Vector3{0, 0, 0.05f}, 0);
            world.RunFrames(2);
            // A NaN heading would be normalised to nothing and leave the car without a direction.
            finite = aifx::Finite(d.car->GetMoveVector()) && d.ai->_dirMoveVector.magnitude() > 0.5f;
        }
        EXPECT_TRUE(finite);
        EXPECT_NE(d.car->GetMoveVector(), Vector3::zero);
    }
}

}  // namespace
