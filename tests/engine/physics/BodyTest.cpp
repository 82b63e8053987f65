/*
 * Builds small rigid body scenes and checks poses, velocities and sleep against figures worked out
 * by hand or against loose bounds. Each test declares its Engine first, since the bodies live in
 * the physics world that belongs to that engine, and the raw pointers used afterwards are good
 * while that engine lives. Scenes are set up, advanced by Steps or RunFrames in steps of 0.02 s,
 * and then read back. Tests that loop over cases make a new Engine inside the loop, so no body or
 * setting carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

// The centre at y = -0.5 with a height of 1 puts the top face at y = 0, so a resting box has its
// centre at half its own height. The height checks below rely on that.
GameObject* MakeGround() { return MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(50, 1, 50)); }

TEST(BodyTest, BoxDroppedOnGroundRestsOnItsFace) {
    Engine engine;
    MakeGround();
    // The underside starts 1.5 m up and lands after about 0.55 s, or 28 steps, which leaves most
    // of the 200 steps for settling.
    Rigidbody* box = MakeBody("Box", Vector3(0, 2, 0), Vector3(1, 1, 1));
    Steps(200);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box->velocity().magnitude(), 0.0f, 0.05f);
    // A quaternion and its negative are the same rotation, so w near 1 or near -1 both mean that
    // the box has not turned.
    EXPECT_NEAR(std::abs(box->transform()->rotation().w), 1.0f, 1e-3f);
}

TEST(BodyTest, FrameLoopStepsTheWorldAtTheFixedStep) {
    Engine engine;
    Rigidbody* box = MakeBody("Box", Vector3(0, 10, 0), Vector3(1, 1, 1));
    engine.RunFrames(50, 0.02f);  // one step a frame, one second in all
    // Velocity is updated before the position each step: y = 10 - g·dt²·n(n+1)/2.
    EXPECT_NEAR(box->velocity().y, -9.81f, 1e-3f);
    // For n = 50 this is 10 - 0.003924 * 1275 = 4.997. The smooth formula g·t²/2 would give 5.095,
    // so the tolerance tells the two ways of stepping apart.
    EXPECT_NEAR(box->transform()->position().y, 10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

// Shared by the force and the torque tests. The torque test pushes with 0.5 about y instead, and
// there expectedDv is the change in angular velocity.
struct ModeCase {
    ForceMode mode;
    float mass;
    float expectedDv;  // for a push of 10 along x over one 0.02 s step
};

// Force is scaled by the step and divided by mass, Acceleration is scaled by the step alone,
// Impulse is divided by mass alone, and VelocityChange is taken as given. With mass 4, a push of
// 10 gives 0.05, 0.2, 2.5 and 10.
TEST(BodyTest, ForceModesChangeVelocityAsTheyShould) {
    const ModeCase cases[] = {
        {ForceMode::Force, 1, 10 * 0.02f},         {ForceMode::Force, 4, 10 * 0.02f / 4},
        {ForceMode::Acceleration, 1, 10 * 0.02f},  {ForceMode::Acceleration, 4, 10 * 0.02f},
        {ForceMode::Impulse, 1, 10},               {ForceMode::Impulse, 4, 2.5f},
        {ForceMode::VelocityChange, 1, 10},        {ForceMode::VelocityChange, 4, 10},
    };
    for (const auto& c : cases) {
        Engine engine;
        Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1), c.mass);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        // Relative pushes turn with the body: a body yawed 90° pushed along its z moves along world x.
        rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        // The rotation was written to the transform with no step in between, so this call has to
        // use the new pose and not the one from the last step.
        rb->AddRelativeForce(Vector3(0, 0, 10), c.mode);
        Steps(1);
        // Both pushes are gathered before the single step and add up, hence the factor of two: an
        // Impulse on mass 4 gives 2 * 2.5 = 5.
        EXPECT_NEAR(rb->velocity().x, 2 * c.expectedDv, 1e-4f) << static_cast<int>(c.mode) << " mass " << c.mass;
        EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
    }
}

TEST(BodyTest, TorqueModesUseTheInertiaOfTheColliders) {
    // A unit cube of mass m has I = m/6 about each axis.
    const ModeCase cases[] = {
        {ForceMode::Force, 1, 0.5f * 6 * 0.02f},     {ForceMode::Force, 4, 0.5f * 1.5f * 0.02f},
        {ForceMode::Acceleration, 4, 0.5f * 0.02f},  {ForceMode::Impulse, 4, 0.5f * 1.5f},
        {ForceMode::VelocityChange, 4, 0.5f},
    };
    for (const auto& c : cases) {
        Engine engine;
        Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1), c.mass);
        rb->SetUseGravity(false);
        // Angular drag would take its share of the spin within the same step, so it is zero here
        // to leave the torque's effect alone.
        rb->SetAngularDrag(0);
        // For mass 4 the inertia is 4/6, so its inverse is 1.5: Force gives 0.5 * 1.5 * 0.02 =
        // 0.015, and Impulse, which is not scaled by the step, gives 0.75.
        rb->AddTorque(Vector3(0, 0.5f, 0), c.mode);
        Steps(1);
        EXPECT_NEAR(rb->angularVelocity().y, c.expectedDv, 1e-3f) << static_cast<int>(c.mode) << " mass " << c.mass;
        EXPECT_NEAR(rb->inertiaTensor().x, c.mass / 6, 1e-4f);
    }
}

TEST(BodyTest, ForceAtAPointOffTheCentreAlsoSpins) {
    Engine engine;
    Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1), 1);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 1, 1e-4f);
    // (1,0,0) × (0,0,1) = (0,-1,0), through I⁻¹ = 6.
    EXPECT_NEAR(rb->angularVelocity().y, -6, 1e-3f);
    // The body has moved during the step, so the point is taken from its present centre of mass.
    // The spin adds (0,-6,0) × (1,0,0) = (0,0,6) to the linear 1 along z.
    Vector3 pv = rb->GetPointVelocity(rb->worldCenterOfMass() + Vector3(1, 0, 0));
    EXPECT_NEAR(pv.z, 1 + 6, 0.05f);
}

// Each step multiplies the velocity by 1 - drag * 0.02, held at zero from below. Drag 10 leaves
// 0.8^5 = 0.328 of the speed after five steps, while drag 60 gives 1 - 1.2, which is clamped so
// that the body stops instead of reversing.
TEST(BodyTest, DragFollowsTheEngineRule) {
    struct Case {
        float drag, angularDrag;
    };
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{10, 0.5f}, Case{60, 60}}) {
        Engine engine;
        Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
        rb->SetUseGravity(false);
        rb->SetDrag(c.drag);
        rb->SetAngularDrag(c.angularDrag);
        rb->SetVelocity(Vector3(10, 0, 0));
        // A spin of 5 stays below the default limit of 7 that the next test checks, so drag alone
        // changes it.
        rb->SetAngularVelocity(Vector3(0, 5, 0));
        Steps(5);
        float k = std::pow(std::max(0.0f, 1 - c.drag * 0.02f), 5.0f);
        float ka = std::pow(std::max(0.0f, 1 - c.angularDrag * 0.02f), 5.0f);
        EXPECT_NEAR(rb->velocity().x, 10 * k, 1e-3f) << c.drag;
        EXPECT_NEAR(rb->angularVelocity().y, 5 * ka, 1e-3f) << c.angularDrag;
    }
}

TEST(BodyTest, AngularSpeedIsCapped) {
    Engine engine;
    Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    for (int i = 0; i < 20; ++i) {
        rb->AddTorque(Vector3(0, 900, 300), ForceMode::Force);
        Steps(1);
        // Checked after each step, so the limit has to hold while the torque is still being
        // applied and not merely at the end.
        ASSERT_LE(rb->angularVelocity().magnitude(), 7.0f + 1e-3f);
    }
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.0f, 1e-3f);
    rb->SetMaxAngularVelocity(20);
    // VelocityChange ignores inertia, so the spin would reach at least 100 - 7 = 93. Reading 20
    // shows that the raised limit is in force and is still a limit.
    rb->AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 20.0f, 1e-3f);
}

TEST(BodyTest, CentreOfMassDecidesWhetherATiltedBodyFallsOver) {
    // A tall box stood on the ground at 20°: its centroid is outside the base edge's reach only when the
    // centre of mass sits high and to the side.
    struct Case {
        Vector3 com;
        bool fallsOver;
    };
    // The base is at y = -1 in the box's own space and its edge is 0.2 to the side. A centre of
    // mass 0.1 above the base tips past the edge at atan(0.2 / 0.1) = 63°, so 20° rocks back. One
    // 1.9 above the base tips at about 6°, so 20° goes over.
    for (Case c : {Case{Vector3(0, -0.9f, 0), false}, Case{Vector3(0, 0.9f, 0), true}}) {
        Engine engine;
        MakeGround();
        // Tilted by 20° the lowest corner is cos 20° + 0.2 * sin 20° = 1.008 below the centre, so
        // a height of 1.05 starts the box just clear of the ground.
        GameObject* go = MakeBox("Tall", Vector3(0, 1.05f, 0), Vector3(0.4f, 2, 0.4f));
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetCenterOfMass(c.com);
        EXPECT_EQ(rb->centerOfMass(), c.com);
        go->transform()->SetRotation(Quaternion::Euler(0, 0, 20));
        Steps(150);
        // The angle is near 0 when the box stands and near 90 when it lies on its side; the gap
        // between the two bounds keeps a half-fallen box from passing either check.
        float tilt = Vector3::Angle(go->transform()->up(), Vector3::up);
        if (c.fallsOver) EXPECT_GT(tilt, 60.0f) << c.com.y;
        else EXPECT_LT(tilt, 5.0f) << c.com.y;
    }
}

TEST(BodyTest, CentreOfMassOffsetKeepsTheObjectWhereItIs) {
    Engine engine;
    Rigidbody* rb = MakeBody("Car", Vector3(3, 1, 2), Vector3(2, 1, 4));
    rb->SetUseGravity(false);
    rb->SetCenterOfMass(Vector3(0, 0.3f, 0));
    Steps(1);
    // Gravity is off, so nothing should move the car. An offset left in the pose that the step
    // writes back would show here as y = 1.3.
    EXPECT_EQ(rb->transform()->position(), Vector3(3, 1, 2));
    EXPECT_EQ(rb->worldCenterOfMass(), Vector3(3, 1.3f, 2));
}

TEST(BodyTest, ConstraintsFreezeAxes) {
    Engine engine;
    Rigidbody* rb = MakeBody("Box", Vector3(0, 5, 0), Vector3(1, 1, 1));
    // Gravity stays on so that the frozen y axis has something to resist. The free x axis still
    // moves: 1 m/s over ten steps is about 0.2 m.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(0, 3, 0), ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(rb->transform()->position().y, 5, 1e-5f);
    EXPECT_GT(rb->transform()->position().x, 0.1f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero);
}

TEST(BodyTest, ConstantForcePushesEveryStep) {
    Engine engine;
    Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1), 2);
    rb->SetUseGravity(false);
    auto* cf = rb->gameObject()->AddComponent<ConstantForce>();
    cf->force = Vector3(4, 0, 0);
    engine.RunFrames(10, 0.02f);
    // A force of 4 on mass 2 adds 0.04 m/s a step, so 0.4 after ten. One more push after Destroy
    // would read 0.44 in the second check.
    EXPECT_NEAR(rb->velocity().x, 10 * 4 / 2.0f * 0.02f, 1e-4f);
    Object::Destroy(cf);
    engine.RunFrames(1, 0.02f);  // destroyed at the end of the frame; it must not push in this one
    EXPECT_NEAR(rb->velocity().x, 10 * 4 / 2.0f * 0.02f, 1e-4f);
}

TEST(BodyTest, KinematicMoverPushesADynamicBoxButATeleportDoesNot) {
    Engine engine;
    MakeGround();
    Rigidbody* box = MakeBody("Box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    // The underside is at y = 0.1, so the pusher does not scrape the ground. Its front face starts
    // 0.6 m short of the box, which takes 15 of the 50 moves to close and leaves about 1.4 m of
    // pushing.
    Rigidbody* pusher = MakeBody("Pusher", Vector3(-1.6f, 0.6f, 0), Vector3(1, 1, 1));
    pusher->SetIsKinematic(true);
    Steps(20);
    float start = box->transform()->position().x;
    for (int i = 0; i < 50; ++i) {
        pusher->MovePosition(pusher->position() + Vector3(0.04f, 0, 0));  // 2 m/s
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, -1.6f + 2.0f, 1e-3f);
    EXPECT_GT(box->transform()->position().x, start + 1.2f);

    // Writing the pose places a body without pushing what it lands next to.
    Rigidbody* other = MakeBody("Other", Vector3(10, 0.5f, 0), Vector3(1, 1, 1));
    Steps(20);
    // The front face lands at x = 9.4, just short of the other box at 9.5. If the jump of 8.5 m
    // counted as motion, it would be a speed of 425 m/s and would throw the box away.
    pusher->transform()->SetPosition(Vector3(8.9f, 0.6f, 0));
    Steps(10);
    EXPECT_NEAR(other->transform()->position().x, 10, 0.02f);
    EXPECT_NEAR(pusher->transform()->position().x, 8.9f, 1e-4f);
}

TEST(BodyTest, CarSizedBodyAtRestStaysFiniteForTenThousandSteps) {
    Engine engine;
    MakeGround();
    GameObject* car = MakeBox("Car", Vector3(0, 0.6f, 0), Vector3(2, 1, 4));
    // Integer division makes the rows: i from 0 to 3 lies at z = -1, 4 to 7 at 0 and 8 to 11 at 1,
    // while i % 4 spreads each row from x = -0.75 to 0.75.
    for (int i = 0; i < 12; ++i)
        MakeBox("Cube", Vector3(-0.75f + 0.5f * (i % 4), 1.25f, -1 + (i / 4)), Vector3(0.5f, 0.5f, 0.5f), car->transform());
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    rb->SetCenterOfMass(Vector3(0, 0.3f, 0));
    // Without this the car would fall asleep soon after landing, and most of the 10000 steps would
    // test nothing.
    rb->SetSleepAllowed(false);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    for (int i = 0; i < 10000; ++i) {
        Steps(1);
        Vector3 p = car->transform()->position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
    }
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.05f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_FALSE(rb->IsSleeping());
}

TEST(BodyTest, CollidersOnChildrenMakeOneCompoundBody) {
    Engine engine;
    MakeGround();
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition(Vector3(0, 3, 0));
    GameObject* left = MakeBox("Left", Vector3(-1, 3, 0), Vector3(1, 1, 1), root->transform());
    MakeBox("Right", Vector3(1, 3, 0), Vector3(1, 1, 1), root->transform());
    // The root has no collider of its own. The body gathers those of its children, and two equal
    // cubes at x = -1 and x = 1 balance at the root's origin.
    auto* rb = root->AddComponent<Rigidbody>();
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(rb->centerOfMass(), Vector3::zero);
    Steps(150);
    // Rests on both cubes, level, and the children moved with it.
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.03f);
    EXPECT_LT(Vector3::Angle(root->transform()->up(), Vector3::up), 1.0f);
    // Losing one cube puts the body's centre of mass on the other.
    left->SetActive(false);
    // Takes in the deactivated child without a step, so the new centre of mass can be read at
    // once.
    Physics::SyncTransforms();
    EXPECT_EQ(rb->centerOfMass(), Vector3(1, 0, 0));
}

}  // namespace

namespace {

// At 3 m a step the shot stands at z = 9 and then at 12, and at neither place does it overlap the
// wall around z = 10. The Discrete case proves that the speed is high enough to pass through,
// without which the Continuous case would show little.
TEST(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        Engine engine;
        MakeBox("Wall", Vector3(0, 0, 10), Vector3(10, 10, 0.1f));
        Rigidbody* shot = MakeBody("Shot", Vector3(0, 0, 0), Vector3(0.2f, 0.2f, 0.2f));
        shot->SetUseGravity(false);
        shot->SetCollisionDetectionMode(mode);
        shot->SetVelocity(Vector3(0, 0, 150));  // 3 m a step
        Steps(10);
        if (mode == CollisionDetectionMode::Discrete) EXPECT_GT(shot->transform()->position().z, 11);
        else EXPECT_LT(shot->transform()->position().z, 10);
    }
}

TEST(BodyTest, ASleepingBodyFallsWhenItsSupportGoes) {
    enum class How { Disable, Move };
    for (How how : {How::Disable, How::Move}) {
        Engine engine;
        GameObject* plank = MakeBox("Plank", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
        Rigidbody* box = MakeBody("Box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
        Steps(200);
        ASSERT_TRUE(box->IsSleeping());
        // Both ways take the support from a body that is already asleep, so it has to be woken for
        // gravity to act. In 30 steps it then falls about 1.8 m, well past the bound.
        if (how == How::Disable) plank->GetComponent<Collider>()->SetEnabled(false);
        else plank->transform()->SetPosition(Vector3(10, -0.5f, 0));
        Steps(30);
        EXPECT_LT(box->transform()->position().y, -0.5f) << static_cast<int>(how);
    }
}

TEST(BodyTest, ACubeTakenOffACompoundBodyBecomesStatic) {
    Engine engine;
    GameObject* root = GameObject::Create("Car");
    GameObject* a = MakeBox("A", Vector3(-1, 0, 0), Vector3(1, 1, 1), root->transform());
    MakeBox("B", Vector3(1, 0, 0), Vector3(1, 1, 1), root->transform());
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Collider* ac = a->GetComponent<Collider>();
    EXPECT_EQ(ac->attachedRigidbody(), rb);
    // The hierarchy change reaches the body at the next step: the collider is let go, and the
    // centre of mass moves to the remaining cube at x = 1.
    a->transform()->SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(ac->attachedRigidbody(), nullptr);
    EXPECT_EQ(rb->centerOfMass(), Vector3(1, 0, 0));
    // Put back, it rides with the body again.
    a->transform()->SetParent(root->transform());
    rb->SetVelocity(Vector3(0, 0, 5));
    Steps(10);
    EXPECT_EQ(ac->attachedRigidbody(), rb);
    EXPECT_NEAR(a->transform()->position().z, 1, 1e-3f);
}

TEST(BodyTest, ClonedBodiesSimulateOnTheirOwn) {
    Engine engine;
    MakeGround();
    auto tmpl = GameObject::CreateDetached("Debris");
    tmpl->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    auto* trb = tmpl->AddComponent<Rigidbody>();
    trb->SetMass(4);
    trb->SetDrag(0.5f);
    GameObject* one = Object::Instantiate(tmpl.get());
    // Clones are placed after they are made and before the first step. The different heights and
    // the 3 m between them show that each falls by itself, to half its 0.5 m size.
    one->transform()->SetPosition(Vector3(0, 3, 0));
    GameObject* two = Object::Instantiate(tmpl.get());
    two->transform()->SetPosition(Vector3(3, 1, 0));
    Steps(100);
    EXPECT_NEAR(one->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(two->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(one->transform()->position().x, 0, 0.02f);
    EXPECT_EQ(two->GetComponent<Rigidbody>()->mass(), 4);
    EXPECT_EQ(two->GetComponent<Rigidbody>()->drag(), 0.5f);
}

TEST(BodyTest, TurningKinematicOffStartsAtRestAndAWrittenPoseKeepsVelocity) {
    Engine engine;
    Rigidbody* rb = MakeBody("Car", Vector3(0, 0, 0), Vector3(1, 1, 1));
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
    for (int i = 0; i < 5; ++i) {
        rb->MovePosition(Vector3(0, 0, i + 1.0f));
        Steps(1);
    }
    EXPECT_NEAR(rb->velocity().z, 50, 1e-3f);          // 1 m a step
    rb->transform()->SetPosition(Vector3(50, 0, 0));  // restored elsewhere
    Physics::SyncTransforms();
    // The written pose is a jump, so the 50 m/s gained from MovePosition is dropped. Were it kept,
    // turning kinematic off would send the car away at that speed.
    EXPECT_EQ(rb->velocity(), Vector3::zero);
    rb->SetIsKinematic(false);
    Steps(5);
    EXPECT_EQ(rb->transform()->position(), Vector3(50, 0, 0));
    rb->SetVelocity(Vector3(1, 0, 0));
    Steps(1);
    // On a dynamic body the written pose replaces the position alone: the next step carries on
    // from x = 0 at 1 m/s and reaches 0.02.
    rb->transform()->SetPosition(Vector3(0, 0, 0));
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-4f);
}

}  // namespace

namespace {

TEST(WorldTest, EachEngineOwnsItsWorld) {
    Engine outer;
    // Find reports a world without making one, while the first Get makes it and later calls return
    // the same one.
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    PhysicsWorld* first = &PhysicsWorld::Get();
    EXPECT_EQ(&PhysicsWorld::Get(), first);
    EXPECT_EQ(outer.FindModule<PhysicsWorld>(), first);
    {
        Engine inner;
        Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
        // The innermost live engine is the current one, so Get makes a second world here. Once
        // that engine is gone, Find gives the outer world again.
        EXPECT_NE(&PhysicsWorld::Get(), first);
        inner.RunFrames(5, 0.02f);
        EXPECT_LT(rb->transform()->position().y, 0);
    }  // its world goes with it, after its objects
    EXPECT_EQ(PhysicsWorld::Find(), first);
    // Gravity belongs to one world. The box in the inner world fell under the default, while this
    // one stays where it was put.
    PhysicsWorld::Get().SetGravity(Vector3(0, 0, 0));
    Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
    outer.RunFrames(5, 0.02f);
    EXPECT_EQ(rb->transform()->position(), Vector3::zero);
}

}  // namespace

namespace {

// A body that falls past everything stops well below it instead of falling for ever; one that may not sleep,
// as a car, falls on (the game brings it back).
TEST(BodyTest, ABodyFallingPastEverythingStopsWellBelowIt) {
    Engine engine;
    MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    // The ground reaches x = ±5, so both bodies miss it. Its underside is at y = -1, so the bounds
    // below have the lost body stop between 50 and 69 m beneath it.
    Rigidbody* lost = MakeBody("Lost", Vector3(20, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody* car = MakeBody("Car", Vector3(-20, 1, 0), Vector3(1, 1, 1));
    car->SetSleepAllowed(false);
    Steps(300);  // six seconds: 176 m of free fall
    EXPECT_TRUE(lost->IsSleeping());
    EXPECT_LT(lost->transform()->position().y, -51.0f);
    EXPECT_GT(lost->transform()->position().y, -70.0f);
    EXPECT_LT(car->transform()->position().y, -150.0f);
    // Pushed, it moves and stops again.
    const float z = lost->transform()->position().z;
    // A push wakes the body although it is far below the ground. It covers about 0.02 m a step,
    // and after two steps it must be asleep again.
    lost->AddForce(Vector3(0, 0, 1), ForceMode::VelocityChange);
    Steps(2);
    EXPECT_GT(lost->transform()->position().z, z + 0.01f);
    EXPECT_TRUE(lost->IsSleeping());
}

// With nothing static in the world there is no floor to fall past: a body falls on (it may yet land on another).
TEST(BodyTest, InAWorldWithoutGroundABodyKeepsFalling) {
    Engine engine;
    Rigidbody* rb = MakeBody("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
    Steps(50);  // one second: 4.9 m of free fall
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->transform()->position().y, -4.0f);
}

}  // namespace
