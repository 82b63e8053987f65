/*
 * Checks trains on a rail of linked waypoints: where a RailwayManager spawns them, how a
 * Locomotive steers, changes waypoint and rolls its wheels, and how passing the player's sensor
 * becomes a near miss. That last path has two halves. The train's trigger handler raises a flag
 * and zeroes a timer in the racer's statistics, and a RaceManager that is racing turns 1.5 s of
 * raised flag into a count. The test without a RaceManager therefore looks at the flag, and those
 * with one look at the count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HazardFixture.h"
#include "race/flow/RaceFixture.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/render/RenderContent.h"
#include "fixtures/track/GraphBuilder.h"
#include "framework/assets/ResourceLoader.h"
#include "race/hazards/HazardsContent.h"
#include "race/hazards/Locomotive.h"
#include "race/hazards/RailwayManager.h"

using engine::Vector3;

namespace {

/// A closed loop of `count` waypoints on a circle, "W0" the start.
fixtures::Graph Ring(int count, float radius = 100.0f) {
    std::vector<fixtures::Node> nodes;
    for (int i = 0; i < count; ++i) {
        // W0 lies at z = radius and the index grows towards +x: with 8 waypoints at radius 100, W2
        // is at (100, 0, 0). The modulo links the last waypoint back to W0. With a count of 0 the
        // loop body does not run, so nothing divides by zero and the rail is empty.
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        nodes.push_back({"W" + std::to_string(i), {radius * std::sin(a), 0, radius * std::cos(a)},
                         {"W" + std::to_string((i + 1) % count)}, i == 0});
    }
    return fixtures::BuildGraph(nodes, "Rail");
}

class RailwayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content");
        engine::RenderContent::Register();
        engine::AudioContent::Register();
        engine::PhysicsContent::Register();
        velmora::HazardsContent::Register();
    }
    // GoogleTest runs this after a failed assertion too, so the content root does not carry over
    // into another test.
    void TearDown() override { engine::Resources::ResetRoot(); }

    /// The start waypoint index of every spawned train, in spawn order.
    std::vector<int> TrainStarts(const fixtures::Graph& g, int count) {
        std::vector<int> out;
        // Matches trains to waypoints by position, so it has to be called before a frame moves
        // them. A train that stands on no waypoint adds no entry, and the list comes out short.
        for (Locomotive* loco : hazfx::FindAll<Locomotive>()) {
            for (int i = 0; i < count; ++i)
                if (Vector3::Distance(loco->transform()->position(), g.at.at("W" + std::to_string(i))->GetPosition()) < 1e-3f)
                    out.push_back(i);
        }
        return out;
    }

    // Built with the fixture, so it exists before SetUp registers content, and it is destroyed
    // after TearDown.
    engine::Engine engine;
};

/// A bare train on a kinematic body heading for the waypoints given, set up before its first frame.
Locomotive* Train(const fixtures::Graph& g, float speed) {
    engine::GameObject* go = engine::GameObject::Create("Train");
    go->SetTag("Locomotive");
    hazfx::Kinematic(go);
    auto* loco = go->AddComponent<Locomotive>();
    loco->GraphPath = g.path;
    // Setup is left to the train itself, so callers run a frame before they rely on its state.
    loco->InitOnStart = true;
    loco->Speed = speed;
    return loco;
}

}  // namespace

// With 30 waypoints and 3 trains the step is 10. Counting down gives 30, 20, 10; 30 is past the
// last index, and the first train stands on 29 instead. With 3 waypoints and 4 trains the
// whole-number step 3 / 4 is 0, and the trains share W0.
TEST_F(RailwayTest, TrainsStartEvenlyAlongTheRailFromTheEndBackwards) {
    struct Case {
        int waypoints, quantity;
        std::vector<int> starts;
    } cases[] = {
        {30, 3, {29, 20, 10}},
        {30, 0, {}},
        {3, 4, {0, 0, 0, 0}},  // more trains than waypoints: a step of 0
        {0, 2, {}},            // an empty rail
    };
    for (const Case& c : cases) {
        // The label packs both inputs into one number: 3003 is 30 waypoints and 3 trains, 304 is 3
        // and 4.
        SCOPED_TRACE(c.waypoints * 100 + c.quantity);
        engine::LogCapture log;
        fixtures::Graph g = Ring(c.waypoints);
        g.path->Priority = 1;
        // The manager spawns on creation, so its fields are set inside the creation batch.
        engine::Engine::current().BeginCreationBatch();
        auto* manager = g.path->gameObject()->AddComponent<RailwayManager>();
        manager->Quantity = c.quantity;
        manager->Speed = 25.0f;
        engine::Engine::current().EndCreationBatch();

        EXPECT_EQ(TrainStarts(g, c.waypoints), c.starts);
        for (Locomotive* loco : hazfx::FindAll<Locomotive>()) {
            EXPECT_EQ(loco->Speed, 25.0f);
            EXPECT_EQ(loco->GraphPath.get(), g.path);
            EXPECT_TRUE(loco->CompareTag("Locomotive"));
        }
        if (c.starts.size() == 3) {
            // The train on the last waypoint faces the first: the rail is a loop.
            Locomotive* last = hazfx::FindAll<Locomotive>().front();
            const Vector3 along = (g.at.at("W0")->GetPosition() - g.at.at("W29")->GetPosition()).normalized();
            // front() is the first train spawned, the one on W29. A dot product above 0.999 leaves
            // it less than 3 degrees off the line to W0.
            EXPECT_GT(Vector3::Dot(last->transform()->forward(), along), 0.999f);
        }
        if (c.waypoints == 0) {
            EXPECT_TRUE(log.contains("the rail has no waypoints, so no train runs."));
        }
        // FindAll returns a finished list, so the loop can destroy trains as it goes. Trains left
        // behind would turn up in the searches of the next case.
        for (Locomotive* loco : hazfx::FindAll<Locomotive>()) engine::Object::DestroyImmediate(loco->gameObject());
        engine::Object::DestroyImmediate(g.path->gameObject());
    }
}

// The yaw rate is the waypoint's sideways offset times the speed: 2 * 30 = 60 degrees a second, or
// 1.2 degrees in the single 0.02 s step run here.
TEST_F(RailwayTest, ATrainTurnsInProportionToHowFarRightItsWaypointLies) {
    struct Case {
        float offset;        // the waypoint's local x
        float yawPerSecond;  // degrees, at Speed 30
    } cases[] = {{0.0f, 0.0f}, {2.0f, 60.0f}, {-2.0f, -60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // A lies 40 ahead, far outside the 5 units at which the train would change to B and blur
        // the measured turn.
        fixtures::Graph g = fixtures::BuildGraph({{"A", {c.offset, 0, 40}, {"B"}, true}, {"B", {c.offset, 0, 400}, {"A"}}});
        g.path->Priority = 1;
        Locomotive* loco = Train(g, 30.0f);
        engine.Tick(0.02f);  // one physics step
        // DeltaAngle brings the angle into -180 to 180, so a left turn read as 358.8 compares as
        // -1.2.
        const float yaw = engine::Mathf::DeltaAngle(0.0f, loco->transform()->eulerAngles().y);
        EXPECT_NEAR(yaw, c.yawPerSecond * 0.02f, 0.02f);
        EXPECT_NEAR(loco->transform()->position().z, 30.0f * 0.02f, 1e-3f);
        engine::Object::DestroyImmediate(loco->gameObject());
        engine::Object::DestroyImmediate(g.path->gameObject());
    }
}

TEST_F(RailwayTest, ATrainHeadsForTheNextWaypointOnceItIsWithinFiveUnits) {
    fixtures::Graph g = fixtures::BuildGraph(
        {{"A", {0, 0, 6}, {"B"}, true}, {"B", {0, 0, 60}, {"C"}}, {"C", {0, 0, 120}, {"A"}}});
    g.path->Priority = 1;
    Locomotive* loco = Train(g, 30.0f);
    // At 30 units a second a frame covers 0.6. After two frames the train is 4.8 from A and still
    // holds it, which fits a distance tested before the move, when it was 5.4.
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(loco->_wantWaypoint.get(), g.at.at("A"));
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(loco->_wantWaypoint.get(), g.at.at("B"));
    EXPECT_EQ(loco->_wantWaypointNum, 1);
    // The wheels roll by the distance covered: radius 3, so 18.84 units a turn.
    const float moved = loco->transform()->position().z;
    // Seven frames cover 4.2 units, about 80 degrees of roll. That is less than one turn, so no
    // wrap-around enters the comparison.
    EXPECT_NEAR(loco->_rotate.x, moved / 18.84f * 360.0f, 0.5f);
}

namespace {
/// A player's or an opponent's car with a driver and, for the player, race statistics.
carrig::Rig Driven(const std::string& name, const Vector3& at, bool player) {
    carrig::Rig rig = hazfx::SensorCar(name, at);
    auto* driver = rig.root->AddComponent<racefx::ScriptedDriver>();
    driver->isPlayer = player;
    // The racer has to be in place before statistics can be attached to it in the next line.
    rig.car->racer = std::make_shared<Racer>(rig.car, name, player ? 0 : -1, 1.0f);
    if (player) rig.car->racer->RacerAchievements = std::make_shared<RacerAchievements>();
    return rig;
}
engine::Collider* Sensor(const carrig::Rig& rig) { return rig.root->transform()->Find("Trigger")->GetComponent<engine::Collider>(); }
}  // namespace

TEST_F(RailwayTest, OnlyThePlayersLiveSensorStartsTheNearMissTiming) {
    fixtures::Graph g = Ring(8);
    // Speed 0 keeps the train at the origin, 50 units from both cars, so the handler runs when the
    // test calls it and not through a real contact.
    Locomotive* loco = Train(g, 0.0f);
    engine.Tick(0.02f);
    carrig::Rig player = Driven("Player", Vector3(50, 0, 0), true);
    carrig::Rig opponent = Driven("Opponent", Vector3(-50, 0, 0), false);
    RacerAchievements& stats = *player.car->racer->RacerAchievements;

    // The car's own body collider is no sensor.
    loco->OnTriggerEnter(player.root->GetComponent<engine::Collider>());
    EXPECT_FALSE(stats.locomotiveNearMissFlag);
    loco->OnTriggerEnter(Sensor(opponent));
    EXPECT_FALSE(stats.locomotiveNearMissFlag);

    // The leftover 0.7 shows that a new pass restarts the timing from 0 instead of adding to it.
    stats.locomotiveNearMissTimer = 0.7f;
    loco->OnTriggerEnter(Sensor(player));
    EXPECT_TRUE(stats.locomotiveNearMissFlag);
    EXPECT_EQ(stats.locomotiveNearMissTimer, 0.0f);

    // A wreck the train has just exploded still carries its sensor, and earns nothing.
    stats.locomotiveNearMissFlag = false;
    player.car->Explode();
    // The check after this one means nothing unless the car really is a wreck, so the test stops
    // here otherwise.
    ASSERT_TRUE(player.car->isDestroyed);
    loco->OnTriggerEnter(Sensor(player));
    EXPECT_FALSE(stats.locomotiveNearMissFlag);
}

TEST_F(RailwayTest, AShippedTrainPassingTheSensorCountsOneNearMiss) {
    // A train from the shipped template runs along z on a straight rail; the player's car waits beside it.
    struct Case {
        const char* what;
        float carX;
        int nearMisses;
        bool exploded;
    } cases[] = {{"beside the rail", 7.0f, 1, false}, {"far from the rail", 20.0f, 0, false}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::Graph g = fixtures::BuildGraph(
            {{"A", {0, 0, z + 100}, {"B"}, true}, {"B", {0, 0, z + 400}, {"A"}}}, std::string("Rail") + c.what);
        g.path->Priority = 1;
        auto prefab = velmora::ResourceLoader::LoadRes<engine::GameObject>("Cars/Locomotive");
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* train = engine::Object::Instantiate(prefab.get(), Vector3(0, 0, z - 40), engine::Quaternion::identity);
        auto* loco = train->GetComponent<Locomotive>();
        loco->GraphPath = g.path;
        loco->Speed = 30.0f;
        // Setup is called by hand, the path before the train that follows it.
        g.path->Init();
        loco->Init();

        carrig::Rig player = Driven(std::string("Player ") + c.what, Vector3(c.carX, 0, z), true);
        // The train by itself just raises the flag. This manager, handed the player and marked as
        // racing without a normal start, does the timing and counting.
        RaceManager* race = engine::GameObject::Create("Race")->AddComponent<RaceManager>();
        race->playerRacer = player.car->racer;
        race->isRacing = true;
        engine.RunFrames(250, 0.02f);  // the train passes at about 1.3 s; 5 s in all
        // The count falls 1.5 s after the pass, near 2.8 s, well inside the 5 s run. The sensor's
        // radius is 2, so from x = 7 it reaches in to x = 5, but from x = 20 just to x = 18.
        EXPECT_EQ(player.car->racer->RacerAchievements->locomotiveNearMissCount, c.nearMisses);
        // Lost health is treated as a hit too, so a near miss has to leave the car untouched.
        EXPECT_EQ(player.car->isDestroyed || player.body->health() < player.car->GetMaxHealth(), c.exploded);
        engine::Object::DestroyImmediate(race->gameObject());
        engine::Object::DestroyImmediate(train);
        // The car and rail of this case stay in the scene; 300 units keep that car clear of the
        // next train.
        z += 300.0f;
    }
}

TEST_F(RailwayTest, TwoTrainsWithinTheWindowRestartTheTimingAndCountOnce) {
    fixtures::Graph g = Ring(8);
    Locomotive* first = Train(g, 0.0f);
    Locomotive* second = Train(g, 0.0f);
    engine.Tick(0.02f);
    carrig::Rig player = Driven("Player", Vector3(50, 0, 0), true);
    RaceManager* race = engine::GameObject::Create("Race")->AddComponent<RaceManager>();
    race->playerRacer = player.car->racer;
    race->isRacing = true;
    RacerAchievements& stats = *player.car->racer->RacerAchievements;

    first->OnTriggerEnter(Sensor(player));
    engine.RunFrames(50, 0.02f);  // 1 s
    // The timer stands at about 1.0 s here and goes back to 0 while the flag is already up.
    second->OnTriggerEnter(Sensor(player));
    engine.RunFrames(60, 0.02f);  // 1.2 s after the second: the first would have counted by now
    EXPECT_EQ(stats.locomotiveNearMissCount, 0);
    // Now 1.6 s after the second train and 2.6 s after the first, a single window has run out, so
    // two trains yield one count. The flag drops with it, which keeps the same pass from counting
    // again.
    engine.RunFrames(20, 0.02f);
    EXPECT_EQ(stats.locomotiveNearMissCount, 1);
    EXPECT_FALSE(stats.locomotiveNearMissFlag);
}
