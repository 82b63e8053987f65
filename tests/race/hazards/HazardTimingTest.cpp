#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "race/hazards/BarrierController.h"
#include "race/hazards/PistonBushController.h"
#include "race/hazards/PistonController.h"
#include "race/hazards/SawController.h"
#include "race/hazards/SpeedBumpController.h"
#include "HazardFixture.h"

using engine::Vector3;
using engine::Mathf;

namespace {

// Indices 0 and 2 are the outer pair, index 1 is the middle bump.
struct Bumps {
    SpeedBumpController* controller = nullptr;
    Obstacle* bump[3] = {};
    engine::Rigidbody* body[3] = {};
};

// The row is turned about as a track that runs south turns it: its first bump lies at world z +4.
Bumps MakeBumps() {
    Bumps b;
    engine::GameObject* root = engine::GameObject::Create("SpeedBumps");
    root->transform()->SetPosition(Vector3(0, 2, 0));
    root->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* go = hazfx::Child(root, "Bump_" + std::to_string(k + 1), Vector3(0, -1, 4.0f * (k - 1)));
        b.body[k] = hazfx::Kinematic(go);
        b.bump[k] = go->AddComponent<Obstacle>();
    }
    b.controller = root->AddComponent<SpeedBumpController>();
    b.controller->_bump_1 = b.bump[0];
    b.controller->_bump_2 = b.bump[1];
    b.controller->_bump_3 = b.bump[2];
    b.controller->_rigidbody_1 = b.body[0];
    b.controller->_rigidbody_2 = b.body[1];
    b.controller->_rigidbody_3 = b.body[2];
    return b;
}

}  // namespace

TEST(HazardTimingTest, SpeedBumpsAlternateOuterPairAndMiddleOnTheSceneClock) {
    engine::Engine engine;
    Bumps b = MakeBumps();
    // Heights are relative to the controller (world y 2); a bump is up at 0 and down at -1.
    struct Case {
        float t;
        float outerHeight, middleHeight;
        bool outerActive, middleActive;
    } cases[] = {
        {0.02f, -1.0f, -0.96f, false, false},            // the clock has just started: everything down
        {Mathf::PI / 2, -1.0f, 0.0f, false, true},       // middle fully up
        {Mathf::PI, -1.0f, -1.0f, false, false},         // crossing over
        {3 * Mathf::PI / 2, 0.0f, -1.0f, true, false},   // outer pair up
        {2 * Mathf::PI + Mathf::PI / 2, -1.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        hazfx::RunTo(engine, c.t);
        engine.Tick(0.0f);  // lets the last kinematic target land without moving the clock
        SCOPED_TRACE(c.t);
        EXPECT_EQ(b.bump[0]->active, c.outerActive);
        EXPECT_EQ(b.bump[2]->active, c.outerActive);
        EXPECT_EQ(b.bump[1]->active, c.middleActive);
        EXPECT_NEAR(b.body[0]->position().y - 2.0f, c.outerHeight, 0.06f);
        EXPECT_NEAR(b.body[2]->position().y - 2.0f, c.outerHeight, 0.06f);
        EXPECT_NEAR(b.body[1]->position().y - 2.0f, c.middleHeight, 0.06f);
        // Bumps only move up and down, each where the row places it.
        EXPECT_NEAR(b.body[0]->position().z, 4.0f, 1e-3f);
        EXPECT_NEAR(b.body[2]->position().z, -4.0f, 1e-3f);
    }
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrames(1, 1.0f / 60.0f);
        ASSERT_NEAR(b.body[0]->position().z, 4.0f, 1e-3f) << "frame " << frame;
    }
}

TEST(HazardTimingTest, SawRailFitsItsLengthAndABladeOnAnEmptyRailStaysAtTheStart) {
    engine::Engine engine;
    for (int length : {0, 6}) {
        SCOPED_TRACE(length);
        engine::GameObject* root = engine::GameObject::Create("Saw");
        engine::GameObject* blade = hazfx::Child(root, "Blade");
        engine::GameObject* view = hazfx::Child(blade, "BladeView");
        engine::GameObject* middle = hazfx::Child(root, "CapMiddle");
        engine::GameObject* cap = hazfx::Child(root, "Cap");
        auto* saw = root->AddComponent<SawController>();
        saw->_length = length;
        saw->_speed = 90.0f;
        saw->_bladeTransform = blade->transform();
        saw->_bladeViewTransform = view->transform();
        saw->_capMiddleTransform = middle->transform();
        saw->_capTransform = cap->transform();

        // Both lengths share one engine, so the clock is not at zero for the second saw and the
        // target time is counted from the current one.
        const float start = engine::Time::timeSinceLevelLoad();
        hazfx::RunTo(engine, start + 1.0f);
        EXPECT_EQ(middle->activeSelf(), length > 0);
        EXPECT_NEAR(cap->transform()->localPosition().z, static_cast<float>(length), 1e-5f);
        // An empty rail hides its middle piece, so the scale is checked only for a real length.
        // The piece is stretched along its own x, although the rail runs along z.
        if (length > 0) {
            EXPECT_NEAR(middle->transform()->localScale().x, static_cast<float>(length), 1e-5f);
        }
        const float t = engine::Time::timeSinceLevelLoad();
        // The blade follows the scene clock, not the saw's age. The second saw is read at about 2
        // s, where 6 * (sin(2) * 0.5 + 0.5) is about 5.73; with length 0 the product is 0.
        EXPECT_NEAR(blade->transform()->localPosition().z, length * (std::sin(t) * 0.5f + 0.5f), 1e-3f);
        // 90 degrees a second for the second the saw has run (its first frame included).
        EXPECT_NEAR(view->transform()->localEulerAngles().z, 90.0f, 2.0f);
        engine::Object::DestroyImmediate(root);
    }
}

TEST(HazardTimingTest, BarrierArmsCycleAfterTheirDelayAndTheObstacleIsOffWhileAnArmIsUp) {
    engine::Engine engine;
    engine::Random::InitState(7);
    // The batch holds back the components' start-up until the references and intervals are set.
    // The delays are already there when it closes, as they are read below without a frame in
    // between.
    engine::Engine::current().BeginCreationBatch();
    engine::GameObject* root = engine::GameObject::Create("Barrier");
    BarrierSideController* sides[2] = {};
    Obstacle* obstacles[2] = {};
    engine::GameObject* arms[2] = {};
    for (int k = 0; k < 2; ++k) {
        engine::GameObject* side = hazfx::Child(root, k == 0 ? "LeftSide" : "RightSide");
        arms[k] = hazfx::Child(side, "Arm");
        obstacles[k] = hazfx::Child(side, "Obstacle")->AddComponent<Obstacle>();
        sides[k] = side->AddComponent<BarrierSideController>();
        sides[k]->_arrowTransform = arms[k]->transform();
        sides[k]->_obstacle = obstacles[k];
        sides[k]->_interval = 2.0f;
    }
    auto* barrier = root->AddComponent<BarrierController>();
    barrier->_leftSide = sides[0];
    barrier->_rightSide = sides[1];
    engine::Engine::current().EndCreationBatch();

    // One arm waits an extra interval; the coin toss picks which.
    const int first = sides[0]->delay == 0.0f ? 0 : 1;
    // The sides are told apart by their delays, so the checks below hold for either outcome of the
    // toss.
    const int second = 1 - first;
    ASSERT_EQ(sides[second]->delay, 2.0f);
    ASSERT_EQ(sides[first]->delay, 0.0f);

    // The first arm starts rising at 2 s and falls at 4 s; the second does the same 2 s later.
    struct Step {
        float t;
        float firstAngle, secondAngle;
        bool firstObstacle, secondObstacle;
    } steps[] = {
        {1.9f, 0, 0, true, true},       {2.1f, -90, 0, false, true},   {3.9f, -90, 0, false, true},
        {4.1f, 0, -90, true, false},    {6.1f, -90, 0, false, true},   {8.1f, 0, -90, true, false},
    };
    // The samples sit 0.1 s off each switch. For the second arm, 2 s of delay plus a 2 s interval
    // make 4 s, so at 4.1 s the first is back at 0 and the second is at -90. _angle is the target
    // and jumps at once, which allows an exact comparison while the arm itself still eases.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.t);
        hazfx::RunTo(engine, s.t);
        EXPECT_EQ(sides[first]->_angle, s.firstAngle);
        EXPECT_EQ(sides[second]->_angle, s.secondAngle);
        EXPECT_EQ(obstacles[first]->gameObject()->activeSelf(), s.firstObstacle);
        EXPECT_EQ(obstacles[second]->gameObject()->activeSelf(), s.secondObstacle);
    }
    // Eased towards the target about the left axis: a raised arm (authored along -z) ends up standing.
    hazfx::RunTo(engine, 9.9f);
    // 9.9 s is just before the switch at 10 s, so both arms have had 1.9 s to settle. The arm lies
    // along its own -z, so a forward axis that points down means the arm points up.
    EXPECT_NEAR(arms[first]->transform()->forward().z, 1.0f, 0.05f);
    EXPECT_LT(arms[second]->transform()->forward().y, -0.95f);
}

// The piston stands turned a quarter to the right: its stroke runs along its own forward axis, world +x.
TEST(HazardTimingTest, PistonFollowsItsLoopingCurveAndExtendsItsSleeves) {
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("Piston");
    root->transform()->SetPosition(Vector3(10, 0, 0));
    root->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    engine::GameObject* ram = hazfx::Child(root, "Ram");
    engine::Rigidbody* body = hazfx::Kinematic(ram);
    engine::GameObject* bushObject = hazfx::Child(root, "Bush");
    auto* bush = bushObject->AddComponent<PistonBushController>();
    std::vector<engine::GameObject*> sleeves;
    for (int j = 0; j < 3; ++j) {
        sleeves.push_back(hazfx::Child(bushObject, "Sleeve_" + std::to_string(j)));
        bush->_items.emplace_back(sleeves.back()->transform());
    }
    auto* piston = root->AddComponent<PistonController>();
    piston->_piston = body;
    piston->_bush_1 = bush;
    piston->_closedPosition = Vector3(0, 1, 0);
    piston->_openPosition = Vector3(0, 1, 6);
    // Progress rises linearly over 2 curve seconds (2 / 0.85 scene seconds), then the curve repeats.
    piston->_curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
    piston->_curve.postWrapMode = engine::WrapMode::Loop;

    struct Case {
        float t;
        float a;
    } cases[] = {{0.5f / 0.85f, 0.5f}, {1.5f / 0.85f, 1.5f}, {2.5f / 0.85f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        hazfx::RunTo(engine, c.t);
        engine.Tick(0.0f);
        // The ram stops at the open offset while the curve is above 1; its body lands a step behind.
        EXPECT_NEAR(body->position().x, 10.0f + 6.0f * Mathf::Clamp01(c.a), 0.25f);
        EXPECT_NEAR(body->position().z, 0.0f, 1e-3f);
        EXPECT_NEAR(body->position().y, 1.0f, 1e-3f);
        EXPECT_NEAR(sleeves[2]->transform()->localPosition().z, 4.0f * Mathf::Clamp01(c.a), 0.02f);
        EXPECT_NEAR(sleeves[1]->transform()->localPosition().z, 2.0f * Mathf::Clamp01(c.a), 0.02f);
        EXPECT_EQ(sleeves[0]->transform()->localPosition(), Vector3::zero);
    }
}
