/*
 * Checks developer test scenes: a car that is damaged and repaired on a timer, an ad checker with
 * delayed calls, and gizmo drawing for waypoints and spawn points. The timed tests step the engine
 * in frames of 0.05 s and sample around the moments when something is due, leaving slack for
 * rounding. The drawing tests call OnDrawGizmos directly and read the shapes collected in
 * GizmoLines, which is shared state and is therefore cleared around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/AdMobNativeTest.h"
#include "devtools/DrawSpawnPoints.h"
#include "devtools/DrawWaypoints.h"
#include "devtools/TestVehicles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fixtures/race/vehicles/CarRig.h"
#include "framework/pickers/GizmoLines.h"
#include "race/ai/AI.h"
#include "services/ads/AdMobDecorator.h"

namespace velmora {
namespace {

using cobrill::GizmoLines;
using engine::Vector3;

TEST(TestVehiclesTest, EightHitsThenFourRepairsOfFiveCubesThenItStops) {
    engine::Engine engine;
    engine::GameObject* scene = engine::GameObject::Create("TestVehicles");
    scene->SetActive(false);
    engine::GameObject* vehicles = engine::GameObject::Create("Vehicles", scene->transform());
    carrig::Options o;
    o.cells = carrig::Block(4, 3, 5);  // 60 cubes
    o.useGravity = false;
    carrig::Rig rig = carrig::BuildCar("Target", o);
    rig.root->transform()->SetParent(vehicles->transform());
    // The rig may already carry an AI; a second one would leave the enabled check below looking at
    // just one of the two.
    if (rig.root->GetComponent<AI>() == nullptr) rig.root->AddComponent<AI>();
    auto* test = scene->AddComponent<TestVehicles>();
    test->vehicle = rig.body;
    test->_hitPosition = rig.root->transform()->position();
    scene->SetActive(true);
    EXPECT_FALSE(rig.car->enabled());
    EXPECT_FALSE(rig.root->GetComponent<AI>()->enabled());

    // Health sampled between the steps: at 1.5 s and every 2.5 s after.
    struct Sample {
        float time;
        int health;
    } samples[] = {{1.4f, 60}, {1.6f, 55}, {4.1f, 50}, {19.1f, 20}, {21.6f, 25}, {29.1f, 40}, {36.0f, 40}};
    // Hits land every 2.5 s from 1.5 s on, the eighth at 19.0 s, taking 8 * 5 cubes from 60 and
    // leaving 20. Repairs at 21.5, 24.0, 26.5 and 29.0 s bring it to 40. Another would be due at
    // 31.5 s, so 40 at 36.0 s shows that the steps have stopped.
    float now = 0.0f;
    for (const Sample& s : samples) {
        while (now < s.time) {
            engine.Tick(0.05f);
            now += 0.05f;
        }
        EXPECT_EQ(rig.body->health(), s.health) << "at " << s.time << " s";
    }
    EXPECT_FALSE(test->IsInvoking("hitInvoker"));
}

TEST(AdMobNativeTestTest, ChecksTheInterstitialFiveSecondsInAndHalfASecondAfterAPress) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* test = engine::GameObject::Create("AdTest")->AddComponent<AdMobNativeTest>();
    const std::string check = "AdMobRewardedTest::adsStartInvoker(): False";
    engine.RunFrames(98, 0.05f);  // 4.9 s
    EXPECT_FALSE(log.contains(check));
    test->nextButtonClick();  // a check is pending: the press changes nothing
    engine.RunFrames(4, 0.05f);
    EXPECT_EQ(log.count(engine::LogLevel::Info), 1) << (log.messages().empty() ? "" : log.messages().back());
    // With no check pending, this press starts one due 0.5 s later: 9 frames reach 0.45 s and stay
    // silent, 2 more reach 0.55 s and bring the second message.
    test->nextButtonClick();
    engine.RunFrames(9, 0.05f);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{check}));
    engine.RunFrames(2, 0.05f);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{check, check}));

    AdMobRewardedVideo* video = AdMobDecorator::instance()->rewardedVideo();
    video->onCompleteEvent.Add(test, &AdMobNativeTest::onAdsComplete);
    video->onCompleteEvent.Invoke(true);
    video->onCompleteEvent.Invoke(true);  // the handler took itself off
    EXPECT_EQ(log.messages(), (std::vector<std::string>{check, check, "AdMobRewardedTest::onAdsComplete(): isRewarded=True",
                                                        "Get Free Coins!"}));
}

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() {
        GizmoLines::Clear();
        GizmoLines::SetEnabled(true);
    }
    ~DrawingTest() override {
        GizmoLines::SetEnabled(false);
        GizmoLines::Clear();
    }
    engine::GameObject* Point(const std::string& name, engine::GameObject* parent, const Vector3& position) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        // This is a world position set after parenting, so b1 below b ends up at exactly (10, 0,
        // 10) and is not shifted by its parent.
        go->transform()->SetPosition(position);
        return go;
    }
    engine::Engine engine;
};

TEST_F(DrawingTest, WaypointChainIsNamedInHierarchyOrderAndClosedFromTheLastPoint) {
    engine::GameObject* chain = engine::GameObject::Create("Chain");
    engine::GameObject* a = Point("a", chain, {0, 0, 0});
    engine::GameObject* b = Point("b", chain, {0, 0, 10});
    engine::GameObject* b1 = Point("b1", b, {10, 0, 10});
    engine::GameObject* c = Point("c", chain, {10, 0, 0});
    engine::GameObject* off = Point("off", chain, {50, 0, 50});
    off->SetActive(false);
    auto* draw = chain->AddComponent<DrawWaypoints>();
    draw->OnDrawGizmos();

    EXPECT_EQ(chain->name(), "Chain");
    // Numbers follow a depth-first walk, so the child b1 comes before c. The chain object keeps
    // its name, and the inactive point is neither renamed nor drawn.
    EXPECT_EQ(a->name(), "Waypoint_1");
    EXPECT_EQ(b->name(), "Waypoint_2");
    EXPECT_EQ(b1->name(), "Waypoint_3");
    EXPECT_EQ(c->name(), "Waypoint_4");
    EXPECT_EQ(off->name(), "off");

    // Each arrow is its shaft followed by two head strokes.
    const auto& lines = GizmoLines::lines();
    // Four arrows of three lines each, so the shaft of arrow i sits at index 3 * i. The first
    // arrow runs from the last point to the first and closes the loop.
    ASSERT_EQ(lines.size(), 12u);
    const std::pair<Vector3, Vector3> shafts[] = {
        {{10, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 10}}, {{0, 0, 10}, {10, 0, 10}}, {{10, 0, 10}, {10, 0, 0}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[3 * i].from, shafts[i].first) << i;
        EXPECT_EQ(lines[3 * i].to, shafts[i].second) << i;
    }
    const auto& spheres = GizmoLines::spheres();
    ASSERT_EQ(spheres.size(), 4u);
    // With four points the first is shaded 1/5 of the way from blue to red, so it is not pure blue
    // as the first spawn point is.
    EXPECT_EQ(spheres[0].color, engine::Color::Lerp(engine::Color::blue, engine::Color::red, 1.0f / 5.0f));
    EXPECT_EQ(lines[0].color, spheres[0].color);

    draw->nameCorrection = false;
    a->SetName("kept");
    draw->OnDrawGizmos();
    EXPECT_EQ(a->name(), "kept");
}

TEST_F(DrawingTest, SpawnPointsAreShadedFromTheFirstSlot) {
    engine::GameObject* grid = engine::GameObject::Create("Grid");
    Point("s0", grid, {0, 0, 0});
    Point("s1", grid, {3, 0, 0});
    grid->AddComponent<DrawSpawnPoints>()->OnDrawGizmos();
    const auto& spheres = GizmoLines::spheres();
    ASSERT_EQ(spheres.size(), 2u);
    EXPECT_EQ(spheres[0].color, engine::Color::blue);
    // With two slots the shades are 0/2 and 1/2 of the way to red, so the last slot stops short of
    // pure red.
    EXPECT_EQ(spheres[1].color, engine::Color::Lerp(engine::Color::blue, engine::Color::red, 0.5f));
    EXPECT_EQ(spheres[1].center, Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(spheres[1].radius, 1.0f);
}

}  // namespace
}  // namespace velmora
