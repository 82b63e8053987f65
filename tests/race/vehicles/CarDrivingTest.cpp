/*
 * Steps a car through the engine in ticks of 0.02 s and checks driving, steering, nitro, surfaces,
 * boosters and air time against worked-out numbers. FloatingCar hangs over the ground without
 * gravity, so the velocity change of a single step can be predicted closely; PlaneCar stands on
 * real contacts and is judged by wider bounds after seconds of driving. Input goes in through
 * SetMoveVector, where y is the throttle and x and z give the wanted heading. Results are read
 * from the rigidbody, from the car's fields and from counters hooked to its events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "fixtures/race/vehicles/FakeAction.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Oil.h"
#include "track/RoadSurface.h"

using engine::Vector3;

namespace {

// Sets just the two values the easing and grip checks depend on; the other fields keep their
// defaults. Each call makes a separate object, so two surfaces differ as pointers even when their
// numbers match.
std::shared_ptr<velmora::RoadSurface> Surface(float traction, float viscosity) {
    auto s = std::make_shared<velmora::RoadSurface>();
    s->traction = traction;
    s->viscosity = viscosity;
    return s;
}

// Gravity off and the car floating 1 unit above the ground: the probe says grounded, but nothing touches, so
// every change of velocity comes from the driving step alone.
struct FloatingCar {
    engine::Engine engine;
    carrig::Rig rig;
    explicit FloatingCar(float mass) {
        carrig::MakeGround();
        carrig::Options o;
        o.position = Vector3(0, 1, 0);
        o.useGravity = false;
        rig = carrig::BuildCar("Floating", o);
        // BuildCar gives the body the weight of its parts, so the mass under test has to be set
        // afterwards.
        rig.rb->SetMass(mass);
        Car* car = rig.car;
        car->traction = 47.25f;
        car->curSurfaceTraction = 1.0f;  // grip factor 1
        car->acceleration = 30.0f;
        // Far above the starting speeds of about 5, so the speed limit does not cut into the
        // expected changes.
        car->maxSpeed = 1e6f;
        // Probes once by hand, after the ground and the car exist, so the first Step already
        // starts from a grounded car.
        car->CheckGround();
    }
    void Step() { engine.Tick(0.02f); }
};

// One row of the driving table. The expected change belongs to the second step because the first
// has no last velocity to work from.
struct ModeCase {
    const char* name;
    float sideways;  // starting sideways speed; forward is 5
    float throttle;
    float mass;
    float expectedDvz;  // forward change in the second step
};

TEST(CarDrivingTest, DrivingStepAppliesEachPushInItsMode) {
    // Equals 4 / 47.25, about 0.085. It is taken from the starting sideways speed of 4, although
    // grip has cut that to 3.622 by the second step. At mass 1 the skid takes 0.254 off the
    // throttle's 0.6, at mass 2 only 0.127.
    const float skid = 1.0f - (47.25f - 4.0f) / 47.25f;
    const ModeCase cases[] = {
        // Throttle and brakes are accelerations: the mass does not matter.
        {"full throttle", 0, 1, 1, 30 * 0.02f},
        {"full throttle, heavy", 0, 1, 50, 30 * 0.02f},
        // A released throttle brakes with twice the forward speed, reverse harder.
        {"released", 0, 0, 1, -5 * 2 * 0.02f},
        {"reverse", 0, -1, 1, (-30 - 5 * 2 * 2) * 0.02f},
        // Skidding brakes as a force, so a heavier car loses less.
        {"skidding", 4, 1, 1, 30 * 0.02f - 5 * skid * 30 * 0.02f / 1},
        {"skidding, twice the mass", 4, 1, 2, 30 * 0.02f - 5 * skid * 30 * 0.02f / 2},
    };
    // Each row gets a new engine and car, so no last velocity or skid carries over from the row
    // before.
    for (const ModeCase& c : cases) {
        FloatingCar f(c.mass);
        f.rig.rb->SetVelocity(Vector3(c.sideways, 0, 5));
        f.rig.car->SetMoveVector(Vector3(0, c.throttle, 1));
        f.Step();  // no last velocity yet: no throttle, no brake
        const Vector3 v1 = f.rig.rb->velocity();
        EXPECT_NEAR(v1.z, 5.0f, 1e-4f) << c.name;
        // Grip acts as a force of mass x traction x sideways speed / 10, so it is mass-independent.
        EXPECT_NEAR(v1.x, c.sideways - 47.25f * c.sideways / 10 * 0.02f, 1e-4f) << c.name;
        // Downforce nets one unit per second squared downwards on level road.
        EXPECT_NEAR(v1.y, -0.02f, 1e-4f) << c.name;
        f.Step();
        // Measured from v1, so whatever the first step did drops out. A released throttle gives
        // -0.2 and reverse gives (-30 - 20) * 0.02 = -1.
        EXPECT_NEAR(f.rig.rb->velocity().z - v1.z, c.expectedDvz, 2e-4f) << c.name;
    }
}

// Starts at rest with full throttle and looks at the yaw after one step. Only the direction of the
// turn is checked, not its size.
TEST(CarDrivingTest, SteeringTorqueTurnsTowardsTheWantedHeading) {
    struct Case {
        Vector3 heading;
        float yawSign;  // +y turns forward to the right
    } cases[] = {{Vector3(-1, 0, 1), -1}, {Vector3(1, 0, 1), 1}, {Vector3(0, 0, 1), 0}};
    for (const Case& c : cases) {
        FloatingCar f(10);
        f.rig.car->SetMoveVector(Vector3(c.heading.x, 1, c.heading.z));
        f.Step();
        const float yaw = f.rig.rb->angularVelocity().y;
        // Straight ahead needs its own branch: multiplied by a sign of 0, the comparison below
        // would be 0 > 0 and fail.
        if (c.yawSign == 0) {
            EXPECT_NEAR(yaw, 0.0f, 1e-6f);
        } else {
            EXPECT_GT(yaw * c.yawSign, 0.0f) << c.heading.x;
            EXPECT_NE(f.rig.car->_torque, 0.0f);
        }
    }
}

// Sets up a car that is driving, steering and on nitro, so each of these pushes would show if the
// expiring step still applied it.
TEST(CarDrivingTest, TheStepInWhichNitroRunsOutAppliesNothing) {
    FloatingCar f(10);
    int on = 0, off = 0;
    f.rig.car->OnNitro.Add([&](bool b) { (b ? on : off)++; });
    f.rig.rb->SetVelocity(Vector3(0, 0, 5));
    f.rig.car->SetMoveVector(Vector3(-1, 1, 1));
    f.rig.car->NitroStart();
    f.rig.car->NitroStart();  // restarts the full time
    EXPECT_EQ(on, 2);
    // Still 1.75 and not 3.5: a second start resets the timer instead of adding to it, yet it does
    // raise OnNitro again.
    EXPECT_FLOAT_EQ(f.rig.car->_delayNitro, 1.75f);
    f.Step();
    // Less than one 0.02 s step is left, so the nitro has to run out within the next Step.
    f.rig.car->_delayNitro = 0.01f;
    const Vector3 v = f.rig.rb->velocity();
    const Vector3 w = f.rig.rb->angularVelocity();
    const float travelled = f.rig.car->DistanceTraveled();
    f.Step();
    EXPECT_FALSE(f.rig.car->isNitro);
    EXPECT_EQ(off, 1);
    // Even the downforce, which would show as a change on y, is left out of this step.
    EXPECT_NEAR((f.rig.rb->velocity() - v).magnitude(), 0.0f, 1e-6f);
    // The yaw rate still decays through damping: 0.15 * 0.02 takes 0.3 percent off in one step,
    // and no steering torque is added.
    EXPECT_NEAR(f.rig.rb->angularVelocity().y, w.y * (1 - 0.15f * 0.02f), 1e-5f);
    EXPECT_FLOAT_EQ(f.rig.car->DistanceTraveled(), travelled);
    f.Step();  // the next step counts the distance again
    // At 5 units per second one step covers 0.1, so the bound asks for more than one step at the
    // starting speed.
    EXPECT_GT(f.rig.car->DistanceTraveled(), travelled + 0.1f);
}

// A slowdown ends a running nitro and makes the car ignore its input, then wears off with time. An
// activated shield in the booster slot blocks it completely.
TEST(CarDrivingTest, SlowDownZeroesTheMoveVectorAndRecoversUnlessShielded) {
    FloatingCar f(10);
    Car* car = f.rig.car;
    int slowed = 0;
    car->OnSlowDown.Add([&] { ++slowed; });
    car->NitroStart();
    car->SlowDown();
    EXPECT_EQ(slowed, 1);
    EXPECT_FALSE(car->isNitro);
    car->SetMoveVector(Vector3(1, 1, 1));
    EXPECT_EQ(car->GetMoveVector(), Vector3::zero);
    f.engine.RunFrames(50, 0.02f);
    // 50 frames of 0.02 s are one second of recovery.
    EXPECT_NEAR(car->_slowDown, 0.275f, 1e-3f);

    auto* shield = f.rig.root->AddComponent<carrig::FakeAction>();
    shield->shield = true;
    shield->activated = true;
    // Goes straight into the slot without the pickup path, since the two flags set above are what
    // this check needs.
    car->_boosterAction = shield;
    const float before = car->_slowDown;
    car->SlowDown();
    EXPECT_EQ(slowed, 1);
    // The slowdown already under way must be neither restarted nor deepened by the blocked one.
    EXPECT_FLOAT_EQ(car->_slowDown, before);
}

// On a change of surface the rate becomes the new viscosity squared over the old one. Road (3) to
// oil (0.5) gives 0.25 / 3, about 0.083, so grip changes slowly; oil to road gives 9 / 0.5 = 18,
// so it returns quickly.
TEST(CarDrivingTest, SurfaceChangesRescaleTheEasingRate) {
    engine::Engine engine;
    carrig::Rig rig = carrig::BuildCar("Surfaces");
    Car* car = rig.car;
    auto road = Surface(1, 3);
    auto oil = Surface(0.2f, 0.5f);
    int oiled = 0;
    car->OnOil.Add([&] { ++oiled; });
    car->SetSurface(road);  // the first surface only sets it
    EXPECT_FLOAT_EQ(car->calcSurfaceViscosity, 1.0f);
    car->Oil(oil);
    EXPECT_EQ(oiled, 1);
    EXPECT_FLOAT_EQ(car->calcSurfaceViscosity, 0.25f / 3.0f);
    car->SetSurface(oil);
    // Setting the current surface again must leave the rate alone. Recomputed from oil to oil it
    // would become 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(car->calcSurfaceViscosity, 0.25f / 3.0f);
    car->SetSurface(road);
    EXPECT_FLOAT_EQ(car->calcSurfaceViscosity, 9.0f / 0.5f);
    car->curSurfaceTraction = 0.2f;
    engine.Tick(0.02f);
    // One step closes part of the gap to the road's traction of 1: 0.8 * 0.02 * 18 = 0.288, so 0.2
    // becomes 0.488.
    EXPECT_NEAR(car->curSurfaceTraction, 0.2f + 0.8f * 0.02f * 18.0f, 1e-5f);
}

// Asking is what starts the cooldown: nothing else here records a pickup. Exactly one second later
// is still refused, 1.01 s is accepted. The refused request at 10.5 does not restart the wait, or
// 11.01 would fail too.
TEST(CarDrivingTest, PickupCooldownIsPerKindAndStrict) {
    engine::Engine engine;
    carrig::Rig rig = carrig::BuildCar("Cooldown");
    Car* car = rig.car;
    car->racer = std::make_shared<Racer>(car, "R", 0, 1.0f);
    struct Step {
        float t;
        const char* kind;
        bool expected;
    } steps[] = {{10, "ActionBooster", true},   {10.5f, "ActionBooster", false}, {10.5f, "SpeedUpBooster", true},
                 {11, "ActionBooster", false},  {11.01f, "ActionBooster", true}};
    for (const Step& s : steps) {
        car->racer->allRaceTime = s.t;
        EXPECT_EQ(car->isBoosterAvailable(s.kind), s.expected) << s.t << " " << s.kind;
    }
}

// With two charges, the first removal reports the same booster as used and keeps it; the second
// reports a null booster and empties the slot. Activating raises no OnBoosterAction, which is why
// two events are expected in total.
TEST(CarDrivingTest, RemovingABoosterSpendsChargesThenEmptiesTheSlot) {
    engine::Engine engine;
    carrig::Rig rig = carrig::BuildCar("Slot");
    Car* car = rig.car;
    auto* action = rig.root->AddComponent<carrig::FakeAction>();
    action->charges = 2;
    car->_boosterAction = action;
    std::vector<std::pair<CarActionBooster*, bool>> seen;
    car->OnBoosterAction.Add([&](CarActionBooster* a, bool b) { seen.emplace_back(a, b); });
    car->ActivateActionBooster();
    car->ActivateActionBooster();  // already in use
    EXPECT_EQ(action->activations, 1);
    car->RemoveActionBooster();
    car->RemoveActionBooster();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(static_cast<CarActionBooster*>(action), true));
    EXPECT_EQ(seen[1], std::make_pair(static_cast<CarActionBooster*>(nullptr), false));
    EXPECT_EQ(car->actionBooster(), nullptr);
}

// On a real plane with gravity and contacts.
struct PlaneCar {
    engine::Engine engine;
    carrig::Rig rig;
    PlaneCar() {
        carrig::MakeGround();
        rig = carrig::BuildCar("Plane");
        Car* car = rig.car;
        car->traction = 35.0f;
        car->acceleration = 30.0f;
        car->torqueAcceleration = 500.0f;
        car->maxSpeed = 9000.0f;
        car->SetSurface(Surface(1, 3));
        // Matches the surface's traction from the start, so grip does not have to ease in while
        // the car is being measured.
        car->curSurfaceTraction = 1.0f;
    }
    // Sets the input again before every tick. The step count is truncated, so a product just under
    // a whole number loses a step: 2.1f gives 104 steps, not 105.
    void Drive(const Vector3& move, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            rig.car->SetMoveVector(move);
            engine.Tick(0.02f);
        }
    }
};

TEST(CarDrivingTest, CarOnAPlaneLeavesFromRestAndReachesItsTopSpeed) {
    PlaneCar p;
    p.Drive(Vector3(0, 1, 1), 6);  // the ground ends at 200
    Car* car = p.rig.car;
    const float top = 9000.0f * (35.0f / 47.25f + 1.0f) * 0.5f;
    EXPECT_FLOAT_EQ(car->_curMaxSpeed, top);
    EXPECT_GT(car->GetSpeed(), 0.9f * top);
    EXPECT_LT(car->GetSpeed(), 1.02f * top);
    EXPECT_GT(p.rig.root->transform()->position().z, 100.0f);
    EXPECT_NEAR(p.rig.root->transform()->position().x, 0.0f, 0.5f);
    EXPECT_NEAR(car->DistanceTraveled(), p.rig.root->transform()->position().z, 1.0f);
}

TEST(CarDrivingTest, CarOnAPlaneSteersToTheSideAsked) {
    for (float side : {-1.0f, 1.0f}) {
        PlaneCar p;
        p.Drive(Vector3(0, 1, 1), 1);
        p.Drive(Vector3(side, 1, 0), 1.5f);
        const Vector3 fwd = p.rig.root->transform()->forward();
        EXPECT_GT(fwd.x * side, 0.7f) << side;
        EXPECT_GT(p.rig.root->transform()->position().x * side, 1.0f) << side;
    }
}

// A zero move vector has no direction, so this is where a division by its length would show up as
// NaN. The height is only checked to be finite, since the car settles on its contacts.
TEST(CarDrivingTest, CarAtRestStaysFiniteAndPut) {
    PlaneCar p;
    p.Drive(Vector3::zero, 6);
    const Vector3 pos = p.rig.root->transform()->position();
    const Vector3 v = p.rig.rb->velocity();
    for (float x : {pos.x, pos.y, pos.z, v.x, v.y, v.z, p.rig.car->GetSpeed()}) EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(pos.x, 0.0f, 0.05f);
    EXPECT_NEAR(pos.z, 0.0f, 0.05f);
    EXPECT_TRUE(p.rig.car->isOnGround());
}

// The car lies on its roof. The three checks come after about 2.1, 5.9 and 6.3 s, so they bracket
// the first request and then the second, which must not come before the 5.9 s check.
TEST(CarDrivingTest, UpsetCarAsksForHelpEveryFourSecondsOnlyWithControl) {
    for (bool control : {true, false}) {
        PlaneCar p;
        p.rig.root->transform()->SetPositionAndRotation(Vector3(0, 1.6f, 0), engine::Quaternion::Euler(0, 0, 180));
        if (!control) p.rig.car->DisableControl();
        int asked = 0;
        p.rig.car->OnHelpMe.Add([&] { ++asked; });
        p.Drive(Vector3::zero, 2.1f);
        EXPECT_EQ(asked, control ? 1 : 0);
        p.Drive(Vector3::zero, 3.8f);
        EXPECT_EQ(asked, control ? 1 : 0);
        p.Drive(Vector3::zero, 0.4f);
        EXPECT_EQ(asked, control ? 2 : 0);
    }
}

}  // namespace

namespace {

// An empty driver with two uses below: its isPlayer flag tells the car who is driving, and it also
// serves as the component that addAIBehaviour hands back.
class RecordingDriver : public RaceManagerDriver {
    ENGINE_COMPONENT(RecordingDriver)
public:
    void SetPath(const velmora::WaypointList&, velmora::Waypoint*) override {}
    void SetWaypointIndex(int) override {}
    float DistToEndLap() override { return 0; }
    float DistToEndLap(int) override { return 0; }
    void DisaleAIControl() override {}
};

// Runs the whole pickup path: the booster comes from the pool under its prefab name, gets its
// charges from the factory and waits inactive in the slot. Only a car not driven by the player
// gets a rule, and loses it again on the last charge.
TEST(CarDrivingTest, AddingABoosterFillsTheSlotAndGivesOpponentsTheirRule) {
    for (bool player : {false, true}) {
        engine::Engine engine;
        auto prefab = engine::GameObject::CreateDetached("RocketAction");
        prefab->AddComponent<carrig::FakeAction>();
        cobrill::ObjectPool::instance()->createRepository(prefab.get(), 1);
        carrig::Rig rig = carrig::BuildCar("Picker");
        rig.root->AddComponent<RecordingDriver>()->isPlayer = player;
        int rules = 0, deactivated = 0;
        auto& factory = CarActionBooster::factory();
        // The factory is shared beyond this test and the lambdas below capture locals of this loop
        // pass by reference, so the saved copy has to go back before the pass ends.
        const auto saved = factory;
        factory.getBoosterQuantity = [](const std::string& n) { return n == "RocketAction" ? 3 : 1; };
        factory.addAIBehaviour = [&](Car& car, const std::string&) -> engine::Component* {
            ++rules;
            return car.gameObject()->AddComponent<RecordingDriver>();
        };
        factory.deactivateAIBehaviour = [&](engine::Component*) { ++deactivated; };
        std::vector<std::string> events;
        rig.car->OnBoosterAction.Add([&](CarActionBooster* a, bool used) { events.push_back(a ? (used ? "used" : "filled") : "empty"); });
        rig.car->OnAddBooster.Add([&](bool b) { events.push_back(b ? "added" : "not added"); });

        rig.car->AddActionBooster("RocketAction");
        auto* action = dynamic_cast<carrig::FakeAction*>(rig.car->actionBooster());
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->gameObject()->activeSelf());
        EXPECT_EQ(action->charges, 3);
        EXPECT_EQ(rules, player ? 0 : 1);
        EXPECT_EQ(events, (std::vector<std::string>{"filled", "added"}));
        action->charges = 1;
        rig.car->ActivateActionBooster();  // the last charge ends the rule first
        EXPECT_EQ(deactivated, player ? 0 : 1);
        EXPECT_EQ(action->activations, 1);
        factory = saved;
    }
}

// Calls the trigger handler directly, without physics. A collider that belongs to no car must be
// ignored, while a car ends up holding the very same surface object as the slick.
TEST(CarDrivingTest, OilSlickGivesItsSurfaceToCarsOnly) {
    engine::Engine engine;
    carrig::Rig rig = carrig::BuildCar("Oily");
    engine::GameObject* slick = engine::GameObject::Create("Oil");
    auto* oil = slick->AddComponent<Oil>();
    oil->surface = Surface(0.1f, 0.4f);
    int oiled = 0;
    rig.car->OnOil.Add([&] { ++oiled; });
    engine::GameObject* stone = engine::GameObject::Create("Stone");
    oil->OnTriggerEnter(stone->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(oiled, 0);
    oil->OnTriggerEnter(rig.root->GetComponent<engine::Collider>());
    EXPECT_EQ(oiled, 1);
    EXPECT_EQ(rig.car->GetSurface(), oil->surface);
}

// Leaving the ground while driving counts each airborne frame, whereas being thrown up by an
// explosion counts none, even after reassembly.
TEST(CarDrivingTest, AirTimeIsReportedOnlyAfterATakeOff) {
    FloatingCar f(10);
    int airFrames = 0;
    f.rig.car->OnAir.Add([&](float) { ++airFrames; });
    f.Step();
    EXPECT_EQ(airFrames, 0);
    f.rig.root->transform()->SetPosition(Vector3(0, 40, 0));  // beyond the probe
    f.engine.RunFrames(5, 0.02f);
    EXPECT_EQ(airFrames, 5);
    f.rig.car->Explode();
    const int before = airFrames;
    f.engine.RunFrames(175, 0.02f);  // reassembled in the air after 2.75 s, then falling
    EXPECT_FALSE(f.rig.car->isDestroyed);
    // 175 frames are 3.5 s, so about 0.75 s of flight follow the reassembly. Being still airborne
    // shows that the unchanged count is not due to a landing.
    EXPECT_FALSE(f.rig.car->isOnGround());
    EXPECT_EQ(airFrames, before);  // a flight that began with an explosion is no air time
}

}  // namespace
