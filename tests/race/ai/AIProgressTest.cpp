#include <cmath>
#include <string>
#include <vector>

#include "AIFixture.h"
#include "race/flow/RaceManager.h"

namespace {
using aifx::Driven;
using engine::Vector3;

class AIProgressTest : public aifx::AIFixture {
protected:
    /// The point `s` metres along the loop from w0, and the yaw of the stretch it is on.
    static std::pair<Vector3, float> AlongLoop(float s) {
        static const std::vector<Vector3> corners = {{0, 0, 0},    {0, 0, 50},   {0, 0, 100}, {0, 0, 150},
                                                     {50, 0, 150}, {50, 0, 0}, {0, 0, 0}};
        s = std::fmod(s, 400.0f);
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            const Vector3 a = corners[i], b = corners[i + 1];
            const float length = Vector3::Distance(a, b);
            if (s <= length) {
                const Vector3 dir = (b - a) / length;
                return {a + dir * s, std::atan2(dir.x, dir.z) * 180.0f / 3.14159265f};
            }
            s -= length;
        }
        return {corners.back(), 0.0f};
    }
};

// Driven round the loop twice by hand, a driver raises one checkpoint per waypoint and wraps to 0 at the line,
// which is what the referee counts laps from; the player's tracking driver does the same as an opponent's.
TEST_F(AIProgressTest, CheckpointsInOrderAndLapsWrapAtTheStart) {
    for (int playerID : {-1, 0}) {
        SCOPED_TRACE(playerID);
        engine::Engine world;
        MakeLoop();
        auto* level = engine::GameObject::Create("Level");
        auto* manager = level->AddComponent<RaceManager>();
        manager->SetGraphPath(graph.path);
        manager->lapsCount = 3;
        Driven d = MakeCar("A", {});
        d.ai->isPlayer = playerID >= 0;
        manager->AddRacer(d.car, "A", playerID, 1.0f);
        manager->Init();
        manager->StartRace();
        std::vector<int> events;
        d.ai->OnCheckPoint.Add([&](RaceManagerDriver* a) { events.push_back(a->currentPathWaypoint); });

        for (float s = 0.0f; s <= 802.0f; s += 0.5f) {
            auto [position, yaw] = AlongLoop(s);
            Place(d, position, yaw);
            world.RunFrames(1);
        }
        EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}));
        EXPECT_EQ(d.car->racer->lapComplited, 2);
        EXPECT_EQ(d.car->racer->checkPointNum, 0);
        // The opponent's car was driven all along; the player's never.
        EXPECT_EQ(d.car->GetMoveVector().y != 0.0f, playerID < 0);
    }
}

// Cursor on the stretch w0 -> w1 (+z). Far off the path only heading away from it is wrong; near it, heading
// against the path, or away from it while behind the checkpoint.
TEST_F(AIProgressTest, WrongWayTest) {
    struct Case {
        const char* what;
        Vector3 position;
        float yaw;
        int checkpoint;
        bool wrong;
    };
    const std::vector<Case> cases = {
        {"on the path, along it", {0, 0, 20}, 0, 1, false},
        {"on the path, against it", {0, 0, 20}, 180, 1, true},
        {"on the path, across it", {0, 0, 20}, 90, 1, false},
        {"near, heading away", {5, 0, 20}, 90, 1, false},
        {"near, heading away, behind the checkpoint", {5, 0, 20}, 90, 2, true},
        {"far, heading away", {20, 0, 20}, 90, 1, true},
        {"far, heading back", {20, 0, 20}, -90, 1, false},
        {"far, against the path", {20, 0, 20}, 180, 1, false},
        {"10 off, against the path", {10, 0, 20}, 180, 1, true},
        {"10.5 off, against the path", {10.5f, 0, 20}, 180, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine world;
        MakeLoop();
        Driven d = MakeCar("P", Lap(), c.position, c.yaw);
        d.ai->isPlayer = true;
        d.ai->SetWaypointIndex(1);
        d.ai->currentPathWaypoint = c.checkpoint;
        int wrong = 0, right = 0;
        d.ai->OnWrongWay.Add([&](RaceManagerDriver* sender) {
            EXPECT_EQ(sender, d.ai);
            ++wrong;
        });
        d.ai->OnRightWay.Add([&](RaceManagerDriver*) { ++right; });
        d.ai->NavigateTowardsWaypoint(1.0f);
        EXPECT_EQ(wrong, c.wrong ? 1 : 0);
        EXPECT_EQ(right, c.wrong ? 0 : 1);
    }
}

TEST_F(AIProgressTest, WayEventsOnEveryActingStepAndRightAsSoonAsTurnedBack) {
    MakeLoop();
    Driven d = MakeCar("P", Lap(), {0, 0, 20}, 180);
    d.ai->isPlayer = true;
    d.ai->SetWaypointIndex(1);
    d.ai->isControlled = true;
    std::string log;
    d.ai->OnWrongWay.Add([&](RaceManagerDriver*) { log += "W"; });
    d.ai->OnRightWay.Add([&](RaceManagerDriver*) { log += "R"; });
    Frames(10);
    Place(d, {0, 0, 20}, 0);
    Frames(4);
    EXPECT_EQ(log, "WWWWWRR");
}

// A player who cuts the corner at w3 never comes within reach of it; once nearer to w4 than to the stretch
// w2 -> w3, the checkpoints move on anyway. Opponents follow the path and get no such shortcut.
TEST_F(AIProgressTest, PlayerCuttingACornerStillPassesItsCheckpoints) {
    for (bool player : {true, false}) {
        SCOPED_TRACE(player);
        engine::Engine world;
        MakeLoop();
        Driven d = MakeCar("P", Lap(), {0, 0, 100.5f});
        auto racer = std::make_shared<Racer>(d.car, "P", player ? 0 : -1, 1.0f);
        d.ai->racer = racer;
        d.ai->isPlayer = player;
        d.ai->SetWaypointIndex(2);
        d.ai->NavigateTowardsWaypoint(1.0f);
        ASSERT_EQ(d.ai->currentPathAIWaypoint, 3);
        std::vector<int> events;
        d.ai->OnCheckPoint.Add([&](RaceManagerDriver* a) { events.push_back(a->currentPathWaypoint); });
        for (Vector3 position : {Vector3{20, 0, 130}, Vector3{35, 0, 145}, Vector3{35, 0, 145}, Vector3{40, 0, 148}}) {
            Place(d, position, 60);
            d.ai->NavigateTowardsWaypoint(1.0f);
        }
        EXPECT_EQ(events, player ? (std::vector<int>{3, 4}) : std::vector<int>{});
        EXPECT_EQ(racer->checkPointNum, player ? 3 : 1);
        EXPECT_EQ(d.ai->currentPathAIWaypoint, player ? 4 : 3);
    }
}

// The wrong-way cursor follows the car both ways along the path.
TEST_F(AIProgressTest, WrongWayCursorFollowsTheCarBackwards) {
    MakeLoop();
    Driven d = MakeCar("P", Lap(), {0, 0, 120}, 180);
    d.ai->isPlayer = true;
    d.ai->SetWaypointIndex(3);
    d.ai->isControlled = true;
    int wrong = 0;
    d.ai->OnWrongWay.Add([&](RaceManagerDriver*) { ++wrong; });
    for (float z = 120.0f; z > 30.0f; z -= 0.5f) {
        Place(d, {0, 0, z}, 180);
        Frames(1);
    }
    EXPECT_EQ(d.ai->wrongWayWaypoint, 1);
    EXPECT_EQ(wrong, 90);
    // The checkpoint never moves backwards.
    EXPECT_EQ(d.ai->currentPathWaypoint, 3);
}

}  // namespace
