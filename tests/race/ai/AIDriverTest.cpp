/*
 * Checks an AI driver's tuning, steering and throttle, stuck alarm, path cursors and nitro
 * decision on the fixture's loop. The cars stand where a test puts them, so a driver's answer
 * follows from position, yaw and cursor alone. A test builds the loop first, since Lap() reads the
 * graph, then the car, and moves the cursors on where the case needs it. From there it either sets
 * isControlled and runs frames, of which every second one makes the driver act, or calls
 * NavigateTowardsWaypoint directly.
 */
#include <cmath>
#include <vector>

#include "AIFixture.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "race/ai/AIContent.h"

namespace {
using aifx::Driven;
using engine::Vector3;

class AIDriverTest : public aifx::AIFixture {};

TEST_F(AIDriverTest, DifficultyTable) {
    struct Case {
        float val, followMin, followMax, followPower, obstacleDistance;
    };
    // The row for 0.5 lies halfway between the two ends, which pins the tuning as linear: the
    // longest follow distance is (20 + 6) / 2 = 13, the obstacle distance (35 + 25) / 2 = 30.
    const std::vector<Case> cases = {{0.0f, 3, 20, 35, 35}, {1.0f, 1, 6, 45, 25}, {0.5f, 2, 13, 40, 30}};
    auto* go = engine::GameObject::Create("car");
    AI* ai = go->AddComponent<AI>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        ai->SetAiDifficalt(c.val);
        EXPECT_EQ(ai->difficult, c.val);
        EXPECT_FLOAT_EQ(ai->_aiPathFollowMinDistance, c.followMin);
        EXPECT_FLOAT_EQ(ai->_aiPathFollowMaxDistance, c.followMax);
        EXPECT_FLOAT_EQ(ai->_aiPathFollowPower, c.followPower);
        EXPECT_FLOAT_EQ(ai->_aiAvoidObstacleDistance, c.obstacleDistance);
        EXPECT_FLOAT_EQ(ai->_aiArriveObstacleDistance, c.obstacleDistance);
        // The same at every difficulty.
        EXPECT_FLOAT_EQ(ai->_aiAvoidObstaclePower, 3.5f);
        EXPECT_FLOAT_EQ(ai->_aiArriveObstaclePower, 2.0f);
        EXPECT_FLOAT_EQ(ai->_aiAvoidCarsDistance, 15.0f);
        EXPECT_FLOAT_EQ(ai->_aiDashingDriver, 0.175f);
    }
}

// On the straight w0..w3 the wanted heading is +z; the car is turned away from it by the given angle.
TEST_F(AIDriverTest, ThrottleLiftsOnlyInSharpTurns) {
    struct Case {
        float offDegrees, throttle;
    };
    // The limit sits at 31.5 degrees: 31.5 / 180 = 0.175, the value the difficulty table expects
    // in _aiDashingDriver. Up to there the throttle stays full; beyond it, it is 1 minus the share
    // of a half turn, so 40 degrees give 1 - 0.222 = 0.778.
    const std::vector<Case> cases = {{0, 1}, {30, 1}, {31.5f, 1}, {-30, 1}, {40, 1 - 40 / 180.0f},
                                     {-40, 1 - 40 / 180.0f}, {90, 0.5f}, {180, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offDegrees);
        // Each case gets its own engine, so its frames must go through world; Frames() would step
        // the fixture's engine instead.
        engine::Engine world;
        MakeLoop();
        Driven d = MakeCar("A", Lap(), {0, 0, 20}, c.offDegrees);
        d.ai->SetWaypointIndex(1);
        d.ai->isControlled = true;
        // A frame time of 1/8 s makes the easing take the new heading whole.
        world.RunFrames(2, 0.125f);
        const Vector3 move = d.car->GetMoveVector();
        EXPECT_NEAR(move.y, c.throttle, 1e-4f);
        // x and z hold the wanted heading in world space: they stay +z however far the car itself
        // is turned.
        EXPECT_NEAR(move.x, 0.0f, 1e-5f);
        EXPECT_NEAR(move.z, 1.0f, 1e-5f);
        EXPECT_NEAR(d.ai->_rotatePowerABS, std::fabs(c.offDegrees) / 180.0f, 1e-4f);
    }
}

// The player's driver, a braked one and one whose car has no control only keep their cursors.
TEST_F(AIDriverTest, OnlyAnOpponentWithControlDrivesItsCar) {
    enum class Who { Opponent, Player, Braked, NoControl };
    for (Who who : {Who::Opponent, Who::Player, Who::Braked, Who::NoControl}) {
        SCOPED_TRACE(static_cast<int>(who));
        engine::Engine world;
        MakeLoop();
        // Just past the start waypoint, so the first acting step passes it.
        Driven d = MakeCar("A", Lap(), {0, 0, 0.5f});
        d.ai->isControlled = true;
        d.ai->isPlayer = who == Who::Player;
        // Control can be taken away on either side, from the driver here or from the car in the
        // next line. Both must leave the throttle at 0 while the checkpoint is still raised.
        if (who == Who::Braked) d.ai->DisaleAIControl();
        if (who == Who::NoControl) d.car->DisableControl();
        int checkpoints = 0;
        d.ai->OnCheckPoint.Add([&](RaceManagerDriver*) { ++checkpoints; });
        world.RunFrames(2);
        const bool drives = who == Who::Opponent;
        EXPECT_EQ(d.car->GetMoveVector().y, drives ? 1.0f : 0.0f);
        EXPECT_EQ(checkpoints, 1);
        EXPECT_EQ(d.ai->currentPathWaypoint, 0);
        EXPECT_EQ(d.ai->currentPathAIWaypoint, 1);
    }
}

TEST_F(AIDriverTest, NothingHappensBeforeTheStartOrWhilePaused) {
    MakeLoop();
    Driven d = MakeCar("A", Lap(), {0, 0, 20});
    d.ai->SetWaypointIndex(1);
    Frames(10);
    EXPECT_EQ(d.ai->_counter, 0);

    d.ai->isControlled = true;
    Frames(3);
    // The counter goes up on each running frame, not only on acting ones. Three frames leave the
    // fourth as the next acting one, so after the pause a single frame is enough to see the timer
    // grow.
    EXPECT_EQ(d.ai->_counter, 3);
    const float timer = d.ai->_helpTimer;
    engine::Time::SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(d.ai->_counter, 3);
    EXPECT_EQ(d.ai->_helpTimer, timer);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(d.ai->_counter, 4);
    EXPECT_GT(d.ai->_helpTimer, timer);
}

// The timer adds the frame time of acting frames only: 4 units take 480 frames at 60 fps, the next alarm 960 more.
TEST_F(AIDriverTest, StuckAlarmAfterFourTimerUnitsThenEightLater) {
    MakeLoop();
    Driven d = MakeCar("A", Lap(), {0, 0, 20});
    d.ai->SetWaypointIndex(1);
    d.ai->isControlled = true;
    std::vector<long long> alarms;
    d.ai->OnHelpMe.Add([&] { alarms.push_back(engine::Time::frameCount()); });
    const long long start = engine::Time::frameCount();
    // The cap of 1500 frames turns a missing alarm into a failed assertion rather than an endless
    // loop. Stepping one frame at a time stops right at the alarm, before the timer moves on.
    for (int i = 0; i < 1500 && alarms.size() < 1; ++i) Frames(1);
    ASSERT_EQ(alarms.size(), 1u);
    // One acting frame in two adds 1/60, so 4 units need 240 acting frames, 480 in all.
    EXPECT_NEAR(static_cast<double>(alarms[0] - start), 480.0, 2.0);
    // Restarting at -4 instead of 0 is what doubles the next wait: the timer has to climb 8 units
    // to reach 4 again.
    EXPECT_FLOAT_EQ(d.ai->_helpTimer, -4.0f);
    // The look-ahead and car cursors fall back to the next waypoint to pass.
    EXPECT_EQ(d.ai->currentAIWaypoint, d.ai->currentPathAIWaypoint);
    EXPECT_EQ(d.ai->currentCarWaypoint, d.ai->currentPathAIWaypoint);

    for (int i = 0; i < 1500 && alarms.size() < 2; ++i) Frames(1);
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_NEAR(static_cast<double>(alarms[1] - alarms[0]), 960.0, 2.0);
}

TEST_F(AIDriverTest, ReachingAWaypointRestartsTheStuckTimer) {
    MakeLoop();
    Driven d = MakeCar("A", Lap(), {0, 0, 20});
    d.ai->SetWaypointIndex(1);
    d.ai->isControlled = true;
    int alarms = 0;
    d.ai->OnHelpMe.Add([&] { ++alarms; });
    // 400 frames hold 200 acting ones, which bring the timer to about 3.33, just short of the
    // alarm at 4. The second 400 would carry it past 4 if passing w1 had not reset it.
    Frames(400);
    EXPECT_GT(d.ai->_helpTimer, 3.0f);
    // Half a unit past w1, so the single acting step in the next two frames counts it as passed.
    Place(d, {0, 0, 50.5f}, 0);
    Frames(2);
    EXPECT_EQ(d.ai->currentPathWaypoint, 1);
    EXPECT_LT(d.ai->_helpTimer, 0.1f);
    Frames(400);
    EXPECT_EQ(alarms, 0);
}

TEST_F(AIDriverTest, SetPathMovesEveryCursorToTheWaypoint) {
    MakeLoop();
    const velmora::WaypointList lap = Lap();
    Driven d = MakeCar("A", lap);
    auto racer = std::make_shared<Racer>(d.car, "A", -1, 1.0f);
    d.ai->racer = racer;
    std::vector<int> events;
    d.ai->OnCheckPoint.Add([&](RaceManagerDriver* a) { events.push_back(a->currentPathWaypoint); });

    // MakeCar has already made the first SetPath call, so this one does move the cursors and raise
    // the checkpoint. The racer's checkPointNum stays one behind the cursor: 2 for w3, and -1 for
    // the start.
    d.ai->SetPath(lap, graph.at["w3"]);
    for (int cursor : {d.ai->currentAIWaypoint, d.ai->currentPathWaypoint, d.ai->wrongWayWaypoint,
                       d.ai->currentCarWaypoint, d.ai->currentPathAIWaypoint})
        EXPECT_EQ(cursor, 3);
    EXPECT_EQ(racer->checkPointNum, 2);
    EXPECT_EQ(events, std::vector<int>{3});

    // Back to the start raises nothing.
    d.ai->SetPath(lap, nullptr);
    EXPECT_EQ(d.ai->currentPathAIWaypoint, 0);
    EXPECT_EQ(racer->checkPointNum, -1);
    EXPECT_EQ(events.size(), 1u);

    // A waypoint off the new list is a caller error: it starts from 0 rather than from index -1.
    engine::LogCapture log;
    // Holds w0 to w2 only, so w4 exists in the graph but not in this list.
    const velmora::WaypointList shortLap(lap.begin(), lap.begin() + 3);
    d.ai->SetPath(shortLap, graph.at["w4"]);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(d.ai->currentPathWaypoint, 0);
    EXPECT_EQ(d.ai->path->GetWaypointsCount(), 3);
    EXPECT_EQ(racer->checkPointNum, -1);
}

TEST_F(AIDriverTest, FirstSetPathOnlyFillsThePath) {
    MakeLoop();
    // Built by hand because MakeCar would use up the first SetPath call. That call takes the list
    // but ignores the waypoint given with it: the cursor stays at 0 although w3 is passed.
    auto* go = engine::GameObject::Create("car");
    AI* ai = go->AddComponent<AI>();
    int events = 0;
    ai->OnCheckPoint.Add([&](RaceManagerDriver*) { ++events; });
    ai->SetPath(Lap(), graph.at["w3"]);
    ASSERT_TRUE(ai->path.has_value());
    EXPECT_EQ(ai->path->GetWaypointsCount(), 6);
    EXPECT_EQ(ai->currentPathAIWaypoint, 0);
    EXPECT_EQ(events, 0);
}

// Nitro needs the target straight ahead of the car and along the stretch it is on.
TEST_F(AIDriverTest, NitroOnlyOnAStraightStretchAhead) {
    struct Case {
        const char* what;
        Vector3 position;
        float yaw;
        int cursor;
        bool nitro;
    };
    // Each failing case breaks one condition. The second keeps the place and cursor of the first
    // and only turns the car; the third faces along its stretch but stands 10 short of w3, where
    // the loop bends towards +x.
    const std::vector<Case> cases = {
        {"straight ahead", {0, 0, 20}, 0, 1, true},
        {"turned 20 degrees", {0, 0, 20}, 20, 1, false},
        {"target round the corner", {0, 0, 140}, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine world;
        MakeLoop();
        Driven d = MakeCar("A", Lap(), c.position, c.yaw);
        d.ai->SetWaypointIndex(c.cursor);
        // A direct call makes one navigation step without isControlled or any frame.
        d.ai->NavigateTowardsWaypoint(1.0f);
        EXPECT_EQ(d.ai->CanUseNitro(), c.nitro);
    }
}

TEST_F(AIDriverTest, ComponentsCanBeAddedByTypeName) {
    // Registration has to come first, as the lookups below go by name. AI is built and its type
    // checked, while AICheatController only has to be found.
    velmora::AIContent::Register();
    auto* go = engine::GameObject::Create("car");
    EXPECT_NE(dynamic_cast<AI*>(engine::ComponentRegistry::Add(go, "AI")), nullptr);
    EXPECT_NE(engine::ComponentRegistry::Find("AICheatController"), nullptr);
}

}  // namespace
