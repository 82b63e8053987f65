/*
 * Drives steering vehicles through a real engine and checks the forces their SteeringBehavior
 * gives back, both by direct calls and over whole frames. Each test builds vehicles with
 * makeVehicle and then runs startFrame, because steeringBehavior() is usable only after a
 * vehicle's first frame. Enabling a behaviour sets a bit and stores its target; calculate turns
 * the set bits into a weighted force within the force budget, and a later Tick turns that force
 * into velocity and position. Flocking also reads the vehicle list and the tags kept through a
 * SteeringController.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/steering/LinearPath.h"
#include "framework/steering/SteeringBehavior.h"
#include "framework/steering/SteeringController.h"
#include "framework/steering/Vehicle.h"

using cobrill::steering::Behavior;
using cobrill::steering::SteeringBehavior;
using cobrill::steering::SteeringController;
using cobrill::steering::Vehicle;
using engine::Vector3;

namespace {

class SteeringBehaviorTest : public ::testing::Test {
protected:
    // The default force budget of 10 would cut larger results, so tests that compare raw forces
    // pass 1000. The limits are written after the component is added and before its first frame
    // runs.
    Vehicle* makeVehicle(const std::string& name, const Vector3& position, float maxForce = 10, float maxSpeed = 1) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<Vehicle>();
        v->_maxForce = maxForce;
        v->_maxSpeed = maxSpeed;
        return v;
    }
    /// Runs the first frame, which gives every vehicle its behaviour set (no behaviour on: no movement).
    void startFrame() { engine.Tick(0.02f); }

    static bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    engine::Engine engine;
};

}  // namespace

TEST_F(SteeringBehaviorTest, ForceBudgetEndsTheCalculationAtTheFirstRefusedAddition) {
    Vehicle* v = makeVehicle("agent", Vector3::zero, 10, 1.2f);
    startFrame();
    SteeringBehavior* s = v->steeringBehavior();
    s->enableSeek(Vector3(0, 5, 0));  // 1.2 × weight 10 = a force of 12
    s->enableWander();
    // Taken before calculate, so the later comparison can show that wander moved its target
    // although its force was refused.
    const Vector3 wanderBefore = s->wanderTarget();

    // Seek asks for 12 and is cut to 10, which leaves 0 for wander, so the result points straight
    // along y.
    const Vector3 force = s->calculate();
    EXPECT_NEAR(force.magnitude(), 10.0f, 1e-4f);
    EXPECT_NEAR(force.y, 10.0f, 1e-4f) << "wander adds nothing once the budget is spent";
    EXPECT_NE(s->wanderTarget(), wanderBefore) << "but it is still computed";
    EXPECT_EQ(s->steeringForce, force);

    // Within the budget a force goes in whole; past it, cut to what is left; then nothing more.
    Vector3 total(3, 0, 0);
    // 3 + 3 = 6 leaves 4 of the budget of 10, so the next addition of 8 goes in as 4 and still
    // returns true. False means that nothing was added, not that the force was shortened.
    EXPECT_TRUE(s->accumulateForce(total, Vector3(3, 0, 0)));
    EXPECT_EQ(total, Vector3(6, 0, 0));
    EXPECT_TRUE(s->accumulateForce(total, Vector3(8, 0, 0)));
    EXPECT_EQ(total, Vector3(10, 0, 0));
    EXPECT_FALSE(s->accumulateForce(total, Vector3(0, 1, 0)));
    EXPECT_EQ(total, Vector3(10, 0, 0));
}

TEST_F(SteeringBehaviorTest, SwitchingBits) {
    Vehicle* v = makeVehicle("agent", Vector3::zero);
    startFrame();
    SteeringBehavior* s = v->steeringBehavior();
    EXPECT_EQ(Behavior::seek, 2);
    EXPECT_EQ(s->weightEvade, 0.099999994f);

    s->enableSeek(Vector3(1, 2, 3));
    EXPECT_EQ(s->target, Vector3(1, 2, 3));
    // Seek is on and arrive is off here, so a call naming both clears neither. Once arrive is on
    // as well, the same call clears both.
    s->disableBehavior(Behavior::seek | Behavior::arrive);
    EXPECT_EQ(s->flags(), Behavior::seek) << "only cleared when all the bits are set";
    s->enableArrive(Vector3(4, 5, 6), cobrill::steering::ArriveType::slow);
    EXPECT_EQ(s->deceleration(), 3);
    EXPECT_TRUE(s->isBehaviorOn(Behavior::seek | Behavior::arrive));
    s->disableBehavior(Behavior::seek | Behavior::arrive);
    EXPECT_EQ(s->flags(), Behavior::none);

    s->disableSeek();
    EXPECT_EQ(s->flags(), Behavior::none) << "a disable never sets a bit";
    s->enableFlocking();
    EXPECT_EQ(s->flags(), Behavior::wander | Behavior::cohesion | Behavior::separation | Behavior::allignment);
    // enableFlocking turned wander on too. Switching it off first shows that
    // disableBehaviorFlocking clears the other three bits without it.
    s->disableWander();
    s->disableBehaviorFlocking();
    EXPECT_EQ(s->flags(), Behavior::none);
    s->ToggleSpacePartitioningOnOff();
    EXPECT_TRUE(s->isSpacePartitioningOn());
}

// Enabling with a null target is accepted; the error comes later, from calculate. A path differs:
// enableFollowPath throws at once when the vehicle has no path object.
TEST_F(SteeringBehaviorTest, MissingTargetsRaiseTheirErrors) {
    Vehicle* v = makeVehicle("agent", Vector3::zero);
    Vehicle* other = makeVehicle("other", Vector3(5, 0, 0));
    startFrame();
    SteeringBehavior* s = v->steeringBehavior();
    struct Case {
        const char* name;
        std::function<void()> enable;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"evade", [&] { s->enableEvade(nullptr); }, "Evade target is not assigned."},
        {"pursuit", [&] { s->enablePursuit(nullptr); }, "Pursuit target not assigned."},
        {"offset pursuit, no agent", [&] { s->enableOffsetPursuit(nullptr, Vector3(1, 0, 0)); },
         "Pursuit target not assigned."},
        {"offset pursuit, no offset", [&] { s->enableOffsetPursuit(other, Vector3::zero); }, "No offset assigned."},
        {"interpose", [&] { s->enableInterpose(other, nullptr); }, "Interpose agents are not assigned."},
        {"hide", [&] { s->enableHide(nullptr); }, "Hide target not assigned."},
        {"follow path, path object gone", [&] {
             auto* pathObject = engine::GameObject::Create("path");
             pathObject->AddComponent<cobrill::steering::LinearPath>();
             v->setPath(pathObject);
             s->enableFollowPath(-1);
             // The path object must exist while enableFollowPath runs, or that call would throw.
             // Destroying it right afterwards leaves calculate to find it gone.
             engine::Object::DestroyImmediate(pathObject);
         },
         "Steering path is not assigned."},
        {"flee without controller", [&] { s->enableFlee(); }, "Steering controller is not assigned."},
        {"flocking without controller", [&] { s->enableSeparation(); }, "Steering controller is not assigned."},
    };
    for (const Case& c : cases) {
        // Passing the current flags meets the rule that all the named bits must be on, so this
        // clears whatever the previous case enabled. A leftover behaviour could raise its own
        // error in place of the expected one.
        s->disableBehavior(s->flags());
        c.enable();
        try {
            s->calculate();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
    s->disableBehavior(s->flags());
    EXPECT_THROW(s->enableFollowPath(2), std::runtime_error) << "no path object";

    // Thrown from the frame step, the error is logged and the game goes on.
    s->enableHide(nullptr);
    // Opened before the frame so that it sees the message logged during Tick.
    engine::LogCapture log;
    engine.Tick(0.02f);
    EXPECT_TRUE(log.contains("Hide target not assigned.", engine::LogLevel::Error));
}

TEST_F(SteeringBehaviorTest, VehicleAcceleratesByForceOverMassAndIsCappedAtTopSpeed) {
    Vehicle* v = makeVehicle("agent", Vector3::zero, 10, 2);
    v->_mass = 4;
    startFrame();
    v->steeringBehavior()->enableSeek(Vector3(100, 0, 0));  // seek 2 × 10 = 20, capped at 10

    engine.Tick(0.1f);
    // 10 / 4 = 2.5 of acceleration over 0.1 s gives a speed of 0.25. The position then moves by
    // the new speed, 0.25 × 0.1 = 0.025, so velocity is updated before the move.
    EXPECT_NEAR(v->velocity().x, 10.0f / 4.0f * 0.1f, 1e-5f);
    EXPECT_NEAR(v->transform()->position().x, v->velocity().x * 0.1f, 1e-5f);

    // Fifty frames at a top speed of 2 cover at most 10 units, so the target 100 away is not
    // reached and seek keeps pulling forward.
    for (int i = 0; i < 50; ++i) engine.Tick(0.1f);
    EXPECT_NEAR(v->velocity().magnitude(), 2.0f, 1e-4f);

    const Vector3 frozen = v->transform()->position();
    engine.clock().timeScale = 0;
    engine.Tick(0.1f);
    EXPECT_EQ(v->transform()->position(), frozen) << "scaled time";
}

TEST_F(SteeringBehaviorTest, BehaviourForces) {
    Vehicle* v = makeVehicle("agent", Vector3::zero, 1000, 2);
    Vehicle* chaser = makeVehicle("chaser", Vector3(10, 0, 0));
    startFrame();
    SteeringBehavior* s = v->steeringBehavior();
    // Seek and flee return the wanted velocity minus this one: (0, -2, 0) - (0, 1, 0) = (0, -3,
    // 0), and (0, 2, 0) - (0, 1, 0) = (0, 1, 0).
    v->setVelocity(Vector3(0, 1, 0));

    EXPECT_EQ(s->Seek(Vector3(0, -7, 0)), Vector3(0, -3, 0));
    EXPECT_EQ(s->Flee(Vector3(0, -7, 0)), Vector3(0, 1, 0));
    // arrive: speed min(dist / (d × 0.3), maxSpeed): 0.6 / 0.6 = 1 at normal deceleration
    EXPECT_EQ(s->Arrive(Vector3(0.6f, 0, 0), 2), Vector3(1, -1, 0));
    // 60 / 0.6 would be 100, so the top speed of 2 applies.
    EXPECT_EQ(s->Arrive(Vector3(60, 0, 0), 2), Vector3(2, -1, 0));

    // The look-ahead uses the chaser's actual speed of 2, although its top speed is 1. In 2.5 s it
    // gets from x = 10 to x = 5, and fleeing that point wants (-2, 0, 0), less the velocity (0, 1,
    // 0).
    chaser->setVelocity(Vector3(-2, 0, 0));
    // look-ahead 10 / (2 + 2) = 2.5 s: flee from (5, 0, 0)
    EXPECT_EQ(s->Evade(chaser), Vector3(-2, -1, 0));
    chaser->transform()->SetPosition(Vector3(100.1f, 0, 0));
    // Out of range gives no force at all; subtracting the current velocity would have given (0,
    // -1, 0).
    EXPECT_EQ(s->Evade(chaser), Vector3::zero) << "further than 100";

    // Degenerate inputs give plain vectors, never NaN.
    EXPECT_EQ(s->Arrive(Vector3::zero, 2), Vector3(0, -1, 0));
    EXPECT_EQ(s->Seek(Vector3::zero), Vector3(0, -1, 0));
    Vehicle* massless = makeVehicle("massless", Vector3(50, 50, 0));
    massless->_mass = 0;
    // This vehicle was made after startFrame, so it needs a frame of its own before
    // steeringBehavior() is used. The next frame applies a force to a mass of 0.
    engine.Tick(0.02f);
    massless->steeringBehavior()->enableSeek(Vector3::zero);
    engine.Tick(0.02f);
    EXPECT_TRUE(finite(massless->transform()->position()));
}

TEST_F(SteeringBehaviorTest, FlockingUsesTaggedNeighboursOfTheController) {
    Vehicle* v = makeVehicle("agent", Vector3::zero, 1000, 1);
    Vehicle* near = makeVehicle("near", Vector3(2, 0, 0));
    Vehicle* same = makeVehicle("same", Vector3::zero);
    Vehicle* far = makeVehicle("far", Vector3(0, 60, 0));
    Vehicle* target = makeVehicle("target", Vector3(0, -2, 0));
    auto* controller = engine::GameObject::Create("controller")->AddComponent<SteeringController>();
    controller->vehicles = {v, near, same, far, target};
    startFrame();
    SteeringBehavior* s = v->steeringBehavior();
    s->controller(controller);
    // The target is 2 away, well within view, and would push the agent upwards if it were counted;
    // the expected force has no y part.
    s->targetAgent_1 = target;  // left out of the flock
    // Tagged by hand, so that a cleared tag can be told from one that was never set.
    far->tag();

    s->enableSeparation();
    const Vector3 force = s->calculate();
    EXPECT_FALSE(v->isTagged());
    EXPECT_TRUE(near->isTagged());
    EXPECT_FALSE(far->isTagged()) << "60 is beyond view 50 + radius 3, and old tags are cleared";
    // (-1, 0, 0) / 2 from `near`; `same` sits on the agent and gives no direction.
    EXPECT_EQ(force, Vector3(-0.5f * s->weightSeparation, 0, 0));

    // The direct calls below reuse the tags left by calculate. A heading of 1 over two neighbours
    // gives 0.5, and the centre of (2, 0, 0) and (0, 0, 0) is (1, 0, 0).
    near->heading = Vector3(0, 1, 0);
    EXPECT_EQ(s->Alignment(controller->vehicles), Vector3(0, 0.5f, 0)) << "average of near and same";
    EXPECT_EQ(s->Cohesion(controller->vehicles), Vector3(1, 0, 0));

    SteeringController::TagNeighbors(v, controller->vehicles, 0);
    EXPECT_TRUE(near->isTagged()) << "2² is below (3 + 0)²";
}
