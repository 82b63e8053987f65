#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "fixtures/track/GraphBuilder.h"
#include "race/ai/AI.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ReturnToRace.h"
#include "data/ShareData.h"

namespace {
using engine::Vector3;
constexpr float kStep = 0.02f;

class ReturnToRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
    }

    /// A car with a body and a driver on a path of four waypoints along +z then +x: (0,0,0) (0,0,20) (0,0,40)
    /// (20,0,40); the driver has last passed `passed`.
    void MakeCar(int passed) {
        graph = fixtures::BuildGraph({{"w0", {0, 0, 0}, {"w1"}, true},
                                      {"w1", {0, 0, 20}, {"w2"}},
                                      {"w2", {0, 0, 40}, {"w3"}},
                                      {"w3", {20, 0, 40}, {"w0"}}});
        graph.path->Init();
        auto* go = engine::GameObject::Create("vehicle_test");
        go->transform()->SetPosition({5, 1, 30});
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
        rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(30);
        car = go->AddComponent<Car>();
        ai = go->AddComponent<AI>();
        ai->SetEnabled(false);
        ai->SetPath(graph.path->GetLapPath(false, true), nullptr);
        racer = std::make_shared<Racer>(car, "racer", -1, 1.0f);
        car->racer = racer;
        ai->racer = racer;
        ai->currentPathWaypoint = passed;
        recovery = go->AddComponent<ReturnToRace>();
        engine.RunFrames(1, kStep);  // before-first-frame steps subscribe to the help requests
    }
    void Steps(int n) { engine.RunFrames(n, kStep); }

    engine::Engine engine;
    fixtures::Graph graph;
    engine::Rigidbody* rb = nullptr;
    Car* car = nullptr;
    AI* ai = nullptr;
    ReturnToRace* recovery = nullptr;
    std::shared_ptr<Racer> racer;
};

// Lift for 26 steps, carry for 40, land on the 67th; on a closed lap the car passed last waypoint goes to waypoint 0
// and counts its lap at the next checkpoint.
TEST_F(ReturnToRaceTest, TimelineCarriesTheCarToTheNextWaypoint) {
    MakeCar(3);
    int checkpoints = 0;
    ai->OnCheckPoint.Add([&](RaceManagerDriver*) { ++checkpoints; });
    car->OnHelpMe();
    EXPECT_EQ(recovery->_phaseNum, 1);
    EXPECT_FALSE(car->enabled());
    EXPECT_FALSE(rb->useGravity());
    const Vector3 start = car->transform()->position();

    Steps(25);
    EXPECT_EQ(recovery->_phaseNum, 1);
    EXPECT_GT(car->transform()->position().y, start.y + 1.5f);
    EXPECT_NEAR(car->transform()->position().x, start.x, 1e-3f);
    Steps(1);
    EXPECT_EQ(recovery->_phaseNum, 2);
    EXPECT_EQ(recovery->_restoreWp, 0);
    EXPECT_TRUE(racer->isLap);
    EXPECT_EQ(racer->checkPointNum, -1);
    EXPECT_EQ(checkpoints, 0);  // moving to waypoint 0 raises no checkpoint

    Steps(39);
    EXPECT_EQ(recovery->_phaseNum, 2);
    Steps(1);
    EXPECT_EQ(recovery->_phaseNum, 3);
    EXPECT_FALSE(car->enabled());
    Steps(1);
    EXPECT_EQ(recovery->_phaseNum, 0);
    EXPECT_TRUE(car->enabled());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FALSE(recovery->_returnInProgress);

    // Set down 2 above waypoint 0, facing from the last waypoint towards it.
    const Vector3 p = car->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, 2.0f, 0.1f);
    const Vector3 fwd = car->transform()->forward();
    const Vector3 want = (Vector3{0, 0, 0} - Vector3{20, 0, 40}).normalized();
    EXPECT_NEAR(fwd.x, want.x, 1e-2f);
    EXPECT_NEAR(fwd.z, want.z, 1e-2f);
}

TEST_F(ReturnToRaceTest, AMiddleWaypointRaisesItsCheckpoint) {
    MakeCar(1);
    int checkpoints = 0;
    ai->OnCheckPoint.Add([&](RaceManagerDriver*) { ++checkpoints; });
    ai->OnHelpMe();  // the driver asks as well as the car
    Steps(1);
    EXPECT_EQ(recovery->_restoreWp, 2);
    EXPECT_EQ(racer->checkPointNum, 1);
    EXPECT_EQ(checkpoints, 1);
    EXPECT_FALSE(racer->isLap);
}

TEST_F(ReturnToRaceTest, GeneratedTrackNeverWrapsToTheStart) {
    velmora::ShareData::IsGeneratedTrack = true;
    MakeCar(3);
    car->OnHelpMe();
    Steps(67);
    EXPECT_EQ(recovery->_restoreWp, 3);
    EXPECT_FALSE(racer->isLap);
    EXPECT_NEAR(car->transform()->position().x, 20.0f, 0.05f);
    EXPECT_NEAR(car->transform()->position().z, 40.0f, 0.05f);
}

TEST_F(ReturnToRaceTest, RequestsDuringAReturnAreIgnored) {
    MakeCar(1);
    car->OnHelpMe();
    Steps(30);
    ASSERT_EQ(recovery->_phaseNum, 2);
    const float timer = recovery->_phaseTimer;
    const Vector3 to = recovery->_toPos;
    car->OnHelpMe();
    ai->OnHelpMe();
    EXPECT_EQ(recovery->_phaseNum, 2);
    EXPECT_EQ(recovery->_phaseTimer, timer);
    EXPECT_EQ(recovery->_toPos.x, to.x);
    Steps(37);
    EXPECT_EQ(recovery->_phaseNum, 0);
    // Once idle again, a new request starts a new return.
    car->OnHelpMe();
    EXPECT_EQ(recovery->_phaseNum, 1);
}

}  // namespace
