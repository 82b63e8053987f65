#pragma once
// Cars with AI drivers on small waypoint circuits. MakeCar's cars have no body and never move by themselves: a
// test places the car and reads what the driver hands it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "fixtures/track/GraphBuilder.h"
#include "race/ai/AI.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Obstacle.h"
#include "data/ShareData.h"

namespace aifx {

inline bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Degrees of yaw to the right of +z.
inline engine::Quaternion Yaw(float degrees) { return engine::Quaternion::AngleAxis(degrees, engine::Vector3::up); }

struct Driven {
    Car* car;
    AI* ai;
};

class AIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::ShareData::gameMode = velmora::GameMode::Career;
    }

    /// A closed loop, 400 long, that runs straight along +z from w0 to w3:
    /// w0 (0,0,0) w1 (0,0,50) w2 (0,0,100) w3 (0,0,150) w4 (50,0,150) w5 (50,0,0).
    void MakeLoop() {
        graph = fixtures::BuildGraph({{"w0", {0, 0, 0}, {"w1"}, true}, {"w1", {0, 0, 50}, {"w2"}},
                                      {"w2", {0, 0, 100}, {"w3"}}, {"w3", {0, 0, 150}, {"w4"}},
                                      {"w4", {50, 0, 150}, {"w5"}}, {"w5", {50, 0, 0}, {"w0"}}});
        graph.path->Init();
    }
    velmora::WaypointList Lap() { return graph.path->GetLapPath(false, true); }

    /// A car whose own steps are off (it never moves by itself), with a driver tuned at difficulty 1 on `lap`
    /// (no path yet when `lap` is empty).
    Driven MakeCar(const std::string& name, const velmora::WaypointList& lap, engine::Vector3 position = {},
                   float yaw = 0.0f) {
        auto* go = engine::GameObject::Create("vehicle_" + name);
        go->transform()->SetPositionAndRotation(position, Yaw(yaw));
        Driven d{go->AddComponent<Car>(), nullptr};
        d.car->SetEnabled(false);
        d.ai = go->AddComponent<AI>();
        d.ai->SetAiDifficalt(1.0f);
        d.ai->neighbors = obstacles;
        if (!lap.empty()) d.ai->SetPath(lap, nullptr);
        return d;
    }
    Obstacle* MakeObstacle(engine::Vector3 position, bool positive = false, float radius = 3.0f) {
        auto* go = engine::GameObject::Create("obstacle");
        go->transform()->SetPosition(position);
        auto* o = go->AddComponent<Obstacle>();
        o->isPositive = positive;
        o->radius = radius;
        obstacles->push_back(o);
        return o;
    }
    static void Place(const Driven& d, engine::Vector3 position, float yaw) {
        d.car->transform()->SetPositionAndRotation(position, Yaw(yaw));
    }
    /// Frames of a fixed frame time; a driver acts on every second one.
    void Frames(int count, float frameTime = 1.0f / 60.0f) { engine.RunFrames(count, frameTime); }

    engine::Engine engine;
    fixtures::Graph graph;
    std::shared_ptr<ObstacleList> obstacles = std::make_shared<ObstacleList>();
};

}  // namespace aifx
