/*
 * Checks how driver events become checkpoints, laps, times and places, on both the closed career
 * loop and the open generated chain. Each test builds a level, adds entrants and then calls Reach
 * or Lap, or raises a car's OnRestore, and reads the result from the racer. Tests that need times
 * run engine frames between events; the others run none, so nothing but the events changes the
 * state. The handling of restored cars and of the player after the finish is covered for both
 * kinds of track.
 */
#include <initializer_list>

#include "RaceFixture.h"

namespace {
using racefx::Entrant;

class RaceLapsTest : public racefx::RaceFixture {};

TEST_F(RaceLapsTest, CheckpointsAndLapsFromTheDriversEvents) {
    struct Case {
        const char* what;
        bool generated;
        int laps;
        std::vector<int> events;
        int lapsDone;
        bool finished;
        int checkPointNum;
    };
    // A lap counts only if no waypoint was left out, yet the return to the start resets the
    // checkpoint number even without a lap. The chain has waypoints 0 to 9 and never comes back to
    // 0, so its lap ends at 10 - 3 = 7. After the finish, further events change nothing.
    const std::vector<Case> cases = {
        {"whole lap", false, 3, {1, 2, 3, 4, 5, 0}, 1, false, 0},
        {"part of a lap", false, 3, {1, 2, 3}, 0, false, 3},
        {"waypoint 3 skipped", false, 3, {1, 2, 4, 5, 0}, 0, false, 0},
        {"last lap", false, 2, {1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}, 2, true, 0},
        {"events after the finish", false, 1, {1, 2, 3, 4, 5, 0, 1, 2}, 1, true, 0},
        {"generated, before the third from the end", true, 1, {1, 2, 3, 4, 5, 6}, 0, false, 6},
        {"generated, at the third from the end", true, 1, {1, 2, 3, 4, 5, 6, 7}, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine world;
        // Both flags are set before the level is built, and for every row, because they would
        // otherwise carry over from the row before.
        velmora::ShareData::IsGeneratedTrack = c.generated;
        velmora::ShareData::gameMode = c.generated ? velmora::GameMode::QuickRace : velmora::GameMode::Career;
        if (c.generated) {
            MakeChain();
        } else {
            MakeLoop();
        }
        // Must follow the level's construction, which creates a new manager for each row.
        manager->lapsCount = c.laps;
        Entrant e = Add("A");
        int lapEvents = 0;
        manager->RacerLapFinish.Add([&](Racer* r) {
            EXPECT_EQ(r, e.racer().get());
            ++lapEvents;
        });
        for (int w : c.events) e.driver->Reach(w);
        EXPECT_EQ(e.racer()->lapComplited, c.lapsDone);
        EXPECT_EQ(lapEvents, c.lapsDone);
        EXPECT_EQ(e.racer()->finished, c.finished);
        EXPECT_EQ(e.racer()->checkPointNum, c.checkPointNum);
        // A racer that has not finished keeps -1; 0 is used only in the stored track records.
        EXPECT_EQ(e.racer()->finishPosition, c.finished ? 1 : -1);
        // A career lap hands the driver a fresh base lap; a generated path is never refilled.
        EXPECT_EQ(e.driver->setPathCalls, 1 + (c.generated ? 0 : c.lapsDone));
    }
}

TEST_F(RaceLapsTest, LapTimesAndTheFinishFreezeTheRaceTime) {
    MakeLoop();
    manager->lapsCount = 2;
    Entrant e = Add("A");
    Start();
    engine.RunFrames(10, 0.1f);
    Lap(e);
    EXPECT_NEAR(e.racer()->bestLapTime, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e.racer()->curLapTime, 0.0f);
    // Five more frames make the second lap 0.5 s, which replaces the 1.0 s best.
    engine.RunFrames(5, 0.1f);
    Lap(e);
    EXPECT_NEAR(e.racer()->bestLapTime, 0.5f, 1e-4f);
    EXPECT_EQ(e.racer()->distToEndLap, 0.0f);
    // These frames come after the finish: the racer's time stays at 1.0 + 0.5 = 1.5 s while the
    // race clock goes on to 2.0 s.
    engine.RunFrames(5, 0.1f);
    EXPECT_NEAR(e.racer()->allRaceTime, 1.5f, 1e-4f);
    EXPECT_NEAR(manager->GetRaceTime(), 2.0f, 1e-4f);
}

TEST_F(RaceLapsTest, TwoFinishesInOneFrameGetConsecutivePlaces) {
    MakeLoop();
    manager->lapsCount = 1;
    Entrant a = Add("A");
    Entrant b = Add("B");
    std::vector<std::string> order;
    manager->RacerFinish.Add([&](Racer* r) { order.push_back(r->name); });
    // Both cars wait one event short of the line, and no frame runs in between. B crosses first
    // and gets place 1 although A was registered first, so places follow the order of events.
    b.driver->Reach({1, 2, 3, 4, 5});
    a.driver->Reach({1, 2, 3, 4, 5});
    b.driver->Reach(0);
    a.driver->Reach(0);
    EXPECT_EQ(b.racer()->finishPosition, 1);
    EXPECT_EQ(a.racer()->finishPosition, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

TEST_F(RaceLapsTest, RestoredCarIsPutOnTheNextWaypoint) {
    MakeLoop();
    manager->lapsCount = 2;
    Entrant e = Add("A");
    e.driver->Reach({1, 2});
    // The car was last at w2, so it goes to w3 at (20, 0, 10), lifted by 2, and faces along the
    // stretch it should have driven. No frames run, so position and direction can be compared
    // exactly.
    e.car->OnRestore(e.car);
    EXPECT_EQ(e.driver->currentPathWaypoint, 3);
    EXPECT_EQ(e.racer()->checkPointNum, 3);
    EXPECT_EQ(e.car->transform()->position(), engine::Vector3(20, 2, 10));
    EXPECT_EQ(e.car->transform()->forward(), engine::Vector3(0, 0, 1));  // from w2 towards w3

    // Exploded just before the line: put on the start waypoint, the next checkpoint event completes the lap.
    e.driver->Reach({4, 5});
    e.car->OnRestore(e.car);
    // After w5 the index wraps to the start. The restore only marks the lap as pending;
    // lapComplited stays 0 until the next checkpoint event counts it and clears the mark.
    EXPECT_TRUE(e.racer()->isLap);
    EXPECT_EQ(e.car->transform()->position(), engine::Vector3(0, 2, 0));
    EXPECT_EQ(e.racer()->lapComplited, 0);
    e.driver->Reach(1);
    EXPECT_EQ(e.racer()->lapComplited, 1);
    EXPECT_FALSE(e.racer()->isLap);
}

TEST_F(RaceLapsTest, RestoreNeverWrapsOnAGeneratedTrack) {
    MakeChain();
    Entrant e = Add("A");
    // Index 9 is the end of the chain. The cursor is set directly because Reach would raise an
    // event there, beyond the finish at 7.
    e.driver->currentPathWaypoint = 9;
    e.car->OnRestore(e.car);
    EXPECT_FALSE(e.racer()->isLap);
    EXPECT_EQ(e.driver->currentPathWaypoint, 9);
}

TEST_F(RaceLapsTest, PlayerFinishingAGeneratedTrackIsStoppedOpponentsDriveOn) {
    MakeChain();
    manager->lapsCount = 1;
    Entrant a = Add("A");
    Entrant p = Add("Player", 0);
    EXPECT_TRUE(p.driver->IsUseBasePath);
    // Set by hand so that the later check shows the finish clearing it.
    p.driver->isPlayer = true;
    a.driver->Reach({1, 2, 3, 4, 5, 6, 7});
    p.driver->Reach({1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(a.racer()->finished);
    EXPECT_FALSE(a.driver->braked);
    EXPECT_TRUE(a.driver->enabled());
    EXPECT_FALSE(a.car->controlDisabled);
    EXPECT_TRUE(p.driver->braked);
    EXPECT_FALSE(p.driver->enabled());
    EXPECT_TRUE(p.car->controlDisabled);
    EXPECT_FALSE(p.driver->isPlayer);
    EXPECT_EQ(p.racer()->finishPosition, 2);
}

TEST_F(RaceLapsTest, PlayerOnACareerTrackIsHandedToItsDriver) {
    MakeLoop();
    manager->lapsCount = 1;
    Entrant p = Add("Player", 0);
    p.driver->isPlayer = true;
    Lap(p);
    EXPECT_FALSE(p.driver->isPlayer);
    // Unlike on a generated track, the driver component stays enabled and the car keeps its
    // control, so the car can drive on after the finish.
    EXPECT_TRUE(p.driver->enabled());
    EXPECT_FALSE(p.car->controlDisabled);
    EXPECT_EQ(services->handedOver, p.racer());
}

TEST_F(RaceLapsTest, RegisteringRacers) {
    MakeLoop();
    std::vector<std::pair<std::string, int>> positions;
    manager->RacerСhangePosition.Add([&](Racer* r) { positions.emplace_back(r->name, r->racePosition); });
    Entrant a = Add("A", -1, 0.4f);
    Entrant p = Add("Player", 0, 1.0f);
    // Each newcomer starts at the back, so its first position is the number of cars registered so
    // far.
    EXPECT_EQ(positions, (std::vector<std::pair<std::string, int>>{{"A", 1}, {"Player", 2}}));
    EXPECT_EQ(a.racer()->ai.get(), a.driver);
    EXPECT_EQ(a.driver->racer, a.racer());
    EXPECT_FLOAT_EQ(a.driver->difficult, 0.4f);
    EXPECT_FALSE(a.driver->isControlled);
    EXPECT_EQ(a.driver->path->GetWaypointsCount(), 6);
    EXPECT_EQ(a.racer()->RacerAchievements, nullptr);
    ASSERT_NE(p.racer()->RacerAchievements, nullptr);
    EXPECT_EQ(manager->PlayerRacer(), p.racer());
    EXPECT_EQ(a.racer()->finishPosition, -1);

    // Air time adds up over jumps: 0.25 + 0.5 = 0.75.
    p.car->OnAir(0.25f);
    p.car->OnAir(0.5f);
    EXPECT_FLOAT_EQ(p.racer()->RacerAchievements->AirTime(), 0.75f);

    Start();
    EXPECT_TRUE(a.driver->isControlled);
    EXPECT_TRUE(p.driver->isControlled);
}

TEST_F(RaceLapsTest, LapsCountAndRemainingRaceDistance) {
    MakeLoop();
    // Without a track the returned count and the manager's field differ; with one, both take the
    // track's value.
    EXPECT_EQ(manager->LapsCount(), 1);  // no loaded track
    EXPECT_EQ(manager->lapsCount, 20);
    auto track = std::make_shared<RaceTrackRecord>();
    track->lapsCount = 3;
    services->loaded = track.get();
    EXPECT_EQ(manager->LapsCount(), 3);
    EXPECT_EQ(manager->lapsCount, 3);

    Entrant e = Add("A");
    struct Case { int laps; float dist; float expect; };
    // With three laps of 60 the expected values fit the distance left in this lap, held between 0
    // and 60, plus 60 for each later lap, minus 1. So 20 + 60 - 1 = 79, 0 + 60 - 1 = 59 for the
    // negative distance, and 60 + 120 - 1 = 179 for the one that is too long. With all laps done
    // the result is 0, not negative.
    for (const Case& c : {Case{1, 20.0f, 79.0f}, Case{1, -5.0f, 59.0f}, Case{0, 100.0f, 179.0f}, Case{3, 0.0f, 0.0f}}) {
        e.racer()->lapComplited = c.laps;
        e.driver->dist = c.dist;
        EXPECT_FLOAT_EQ(manager->GetDistToEndRace(*e.racer()), c.expect) << c.laps << " " << c.dist;
    }
}

}  // namespace
