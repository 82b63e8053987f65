/*
 * Runs a whole race with real car physics: six opponents drive three laps of a ring of waypoints
 * on flat ground. Unlike the fixture's MakeCar cars, these have a collider and a rigid body and
 * move by themselves. The ring must exist before the manager takes its path, and the racers are
 * added before the manager's Init and StartRace. From then on the test only steps frames and reads
 * the results from each car's racer.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AIFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/flow/RaceManager.h"
#include "track/RoadSurface.h"

namespace {
using engine::Vector3;

constexpr int kCars = 6;
constexpr int kLaps = 3;
constexpr float kRadius = 100.0f;
constexpr int kWaypoints = 16;

class AIRaceTest : public aifx::AIFixture {
protected:
    /// A closed ring of waypoints on flat ground, driven clockwise from w0 at (0, 0, radius).
    void MakeRing() {
        std::vector<fixtures::Node> nodes;
        for (int i = 0; i < kWaypoints; ++i) {
            // The angle is measured from +z towards +x, so w0 is at (0, 0, 100) and w4, a quarter
            // turn on, at (100, 0, 0). Neighbours are about 39 apart, and the modulo below links
            // w15 back to w0.
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kWaypoints;
            nodes.push_back({"w" + std::to_string(i), {kRadius * std::sin(a), 0, kRadius * std::cos(a)},
                             {"w" + std::to_string((i + 1) % kWaypoints)}, i == 0});
        }
        graph = fixtures::BuildGraph(nodes);
        graph.path->Init();
        auto* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(8);  // the cars' ground probe ignores layer 0
        // Half the box's height below zero, which puts its top face at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    }

    /// A box-bodied car with mid-range stats, on the grid behind w0 (two abreast, facing +x).
    Car* SpawnCar(int slot) {
        auto* go = engine::GameObject::Create("vehicle_" + std::to_string(slot));
        // The integer division gives the row: slot 5 is in row 2, at x = -6 - 16 = -22 and z =
        // 102.5. Rows 8 apart leave 4 between cars 4 long.
        const Vector3 spawn{-6.0f - 8.0f * static_cast<float>(slot / 2), 0.1f, kRadius + (slot % 2 == 0 ? -2.5f : 2.5f)};
        go->transform()->SetPositionAndRotation(spawn, aifx::Yaw(90));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 1, 4});
        box->SetCenter({0, 0.5f, 0});
        go->AddComponent<engine::Rigidbody>()->SetMass(30);
        auto* car = go->AddComponent<Car>();
        car->traction = 35;
        car->acceleration = 30;
        car->maxSpeed = 10000;
        car->torqueAcceleration = 500;
        car->SetSurface(road);
        car->curSurfaceTraction = 1;
        auto* ai = go->AddComponent<AI>();
        ai->SetAiDifficalt(1);
        ai->neighbors = obstacles;
        // Drivers share this one list, so those set up earlier also see the cars added later.
        obstacles->push_back(car);
        car->Init();
        return car;
    }

    std::shared_ptr<velmora::RoadSurface> road = std::make_shared<velmora::RoadSurface>();
};

// Six opponents on a closed circuit, driven only by their AI drivers and the car physics, finish three laps.
TEST_F(AIRaceTest, SixCarsCompleteThreeLaps) {
    MakeRing();
    auto* level = engine::GameObject::Create("Level");
    auto* manager = level->AddComponent<RaceManager>();
    manager->SetGraphPath(graph.path);
    manager->lapsCount = kLaps;
    std::vector<Car*> cars;
    for (int i = 0; i < kCars; ++i) {
        cars.push_back(SpawnCar(i));
        manager->AddRacer(cars.back(), "racer_" + std::to_string(i), -1, 1.0f);
    }
    manager->Init();
    int helpRequests = 0;
    for (Car* car : cars) car->GetAI()->OnHelpMe.Add([&] { ++helpRequests; });
    // One second of frames before the start, in which the cars can drop the 0.1 they spawn above
    // the ground.
    Frames(60);
    manager->StartRace();

    int finished = 0;
    // Gives up after 240 simulated seconds. Three laps are about 1870 units, so an average speed
    // near 8 is enough.
    for (int frame = 0; frame < 60 * 240 && finished < kCars; ++frame) {
        Frames(1);
        finished = static_cast<int>(std::count_if(cars.begin(), cars.end(), [](Car* c) { return c->racer->finished; }));
    }
    std::vector<int> positions;
    for (Car* car : cars) {
        SCOPED_TRACE(car->gameObject()->name());
        EXPECT_TRUE(aifx::Finite(car->transform()->position()));
        EXPECT_EQ(car->racer->lapComplited, kLaps);
        positions.push_back(car->racer->finishPosition);
    }
    // Who wins is left open; sorted, the places must be 1 to 6 with no gap or duplicate.
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(helpRequests, 0);
}

}  // namespace
