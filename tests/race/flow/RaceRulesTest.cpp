/*
 * Drives a RaceManager with scripted drivers and fixed frames, then checks ranking, alerts,
 * statistics and reports through its state and event callbacks. A test builds its track first,
 * adds entrants, subscribes to events and then calls Start or Init. Distances are set by hand, so
 * the expected order follows from numbers in the test, and elapsed time is frame count times frame
 * length. Frame counts on either side of a deadline, such as 14 and then 2 frames of 0.1 s around
 * 1.5 s, pin down when something happens.
 */
#include <map>

#include "RaceFixture.h"

namespace {
using racefx::Entrant;

class RaceRulesTest : public racefx::RaceFixture {
protected:
    // Copies the names out of manager->racers, which the ranking keeps sorted with the leader
    // first, so a test can compare a whole order at once.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (auto& r : manager->racers) out.push_back(r->name);
        return out;
    }
};

TEST_F(RaceRulesTest, RankingIsStableAndKeepsFinishersInFront) {
    MakeLoop();
    manager->lapsCount = 1;
    Entrant a = Add("A"), b = Add("B"), c = Add("C"), p = Add("Player", 0);
    std::map<std::string, int> raised;
    manager->RacerСhangePosition.Add([&](Racer* r) { ++raised[r->name]; });
    // dist is the distance left to drive, so the smallest value leads: 20, 30, 40, 50 gives B,
    // Player, A, C.
    a.driver->dist = 40;
    b.driver->dist = 20;
    c.driver->dist = 50;
    p.driver->dist = 30;
    Start();
    engine.RunFrames(29, 0.1f);
    EXPECT_TRUE(raised.empty());  // the first update comes after 3 s
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "Player", "A", "C"}));
    EXPECT_EQ(p.racer()->racePosition, 2);
    EXPECT_EQ(raised["C"], 1);

    // Equal keys keep the previous order, not the order of registering.
    a.driver->dist = 25;
    // Both keys are now 25 and Player holds 30. B led A in the last ranking, so B stays ahead
    // although A was registered first; an unstable sort could swap them.
    b.driver->dist = 25;
    engine.RunFrames(21, 0.1f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A", "Player", "C"}));

    // C finishes: it moves to the front and keeps its finishing place; the others count it.
    c.driver->Reach({1, 2, 3, 4, 5, 0});
    // Cleared so that the counts below belong to the one ranking update that falls within the next
    // 21 frames.
    raised.clear();
    engine.RunFrames(21, 0.1f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B", "A", "Player"}));
    EXPECT_EQ(c.racer()->racePosition, 4);  // last assigned before it finished
    EXPECT_EQ(c.racer()->finishPosition, 1);
    // The finished C still takes up first place, so the best racer left on the track is second.
    EXPECT_EQ(b.racer()->racePosition, 2);
    EXPECT_EQ(p.racer()->racePosition, 4);
    EXPECT_EQ(raised.count("C"), 0u);
    EXPECT_EQ(raised["A"], 1);  // raised whether or not the place changed
}

TEST_F(RaceRulesTest, WrongWayAlertComesAfterOneAndAHalfSecondsAndRepeats) {
    MakeLoop();
    Entrant p = Add("Player", 0);
    Start();
    p.driver->OnWrongWay(p.driver);
    engine.RunFrames(14, 0.1f);
    EXPECT_EQ(services->Count("toast [msg_wrong_way] alert"), 0);
    p.driver->OnWrongWay(p.driver);  // raised on every step; does not restart the count
    // This is 1.6 s after the first call. Had the second call at 1.4 s restarted the timing, the
    // toast would not come before 2.9 s.
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(services->Count("toast [msg_wrong_way] alert"), 1);
    EXPECT_EQ(services->Count("play WrongWay"), 1);
    engine.RunFrames(16, 0.1f);
    EXPECT_EQ(services->Count("toast [msg_wrong_way] alert"), 2);
    EXPECT_EQ(services->Count("play WrongWay"), 1);  // still playing

    p.driver->OnRightWay(p.driver);
    EXPECT_EQ(services->Count("hideToast"), 1);
    EXPECT_EQ(services->Count("stop WrongWay"), 1);
    EXPECT_FALSE(manager->IsWrongWay());
    engine.RunFrames(30, 0.1f);
    EXPECT_EQ(services->Count("toast [msg_wrong_way] alert"), 2);
    // A second call with no wrong way pending leaves the toast alone, so the count stays at 1.
    p.driver->OnRightWay(p.driver);
    EXPECT_EQ(services->Count("hideToast"), 1);
}

TEST_F(RaceRulesTest, TrainNearMissCountsOnlyWhenUnhitForOneAndAHalfSeconds) {
    MakeLoop();
    Entrant p = Add("Player", 0);
    RacerAchievements& stats = *p.racer()->RacerAchievements;
    Start();
    stats.locomotiveNearMissFlag = true;
    // The flag is up for 1.0 s and then down for 1.0 s. Together that is more than 1.5 s, but time
    // with the flag down must not count.
    engine.RunFrames(10, 0.1f);
    stats.locomotiveNearMissFlag = false;  // touched the locomotive
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(stats.locomotiveNearMissCount, 0);

    stats.locomotiveNearMissFlag = true;
    // The test raises the flag itself, so it zeroes the timer too; the checks at 1.4 s and 1.6 s
    // measure from here.
    stats.locomotiveNearMissTimer = 0;
    engine.RunFrames(14, 0.1f);
    EXPECT_EQ(stats.locomotiveNearMissCount, 0);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(stats.locomotiveNearMissCount, 1);
    EXPECT_FALSE(stats.locomotiveNearMissFlag);
}

TEST_F(RaceRulesTest, QuickRaceProgress) {
    // The percentage is the driven share of 80: with 60 left, (80 - 60) / 80 gives 25. More than
    // 80 left stays at 0, zero or less left stops at 99, and 79.9 left, which is 0.125 percent,
    // still reports 1.
    struct Case { float dist; int percent; };
    // The chain is 90 long; the quick-race length leaves out the last stretch: 80.
    for (const Case& c : {Case{60, 25}, Case{80, 0}, Case{200, 0}, Case{0, 99}, Case{-10, 99}, Case{79.9f, 1}}) {
        engine::Engine world;
        MakeChain();
        Entrant p = Add("Player", 0);
        std::vector<int> reports;
        manager->QuickRaceUpdateProgress.Add([&](int v) { reports.push_back(v); });
        p.driver->dist = c.dist;
        Start();
        world.RunFrames(4, 0.1f);
        EXPECT_TRUE(reports.empty());
        world.RunFrames(2, 0.1f);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), c.percent) << c.dist;
        EXPECT_FLOAT_EQ(p.racer()->distToEndLap, c.dist);
        world.RunFrames(10, 0.1f);
        // The first report comes between 0.4 s and 0.6 s. Ten more frames bring the total to at
        // least 10, so from then on reports follow about once a frame.
        EXPECT_GE(reports.size(), 10u);
    }
}

// The three waypoints share one point, so a driven share would divide by zero. The report is 0
// whatever distance the driver gives, while on a path with length 0 left reports 99.
TEST_F(RaceRulesTest, QuickRaceProgressOnAPathOfNoLengthIsZero) {
    velmora::ShareData::gameMode = velmora::GameMode::QuickRace;
    velmora::ShareData::IsGeneratedTrack = true;
    MakeLevel(fixtures::BuildGraph({{"w0", {0, 0, 0}, {"w1"}}, {"w1", {0, 0, 0}, {"w2"}}, {"w2", {0, 0, 0}, {}}}));
    Entrant p = Add("Player", 0);
    std::vector<int> reports;
    manager->QuickRaceUpdateProgress.Add([&](int v) { reports.push_back(v); });
    for (float d : {0.0f, 5.0f}) {
        p.driver->dist = d;
        Start();
        engine.RunFrames(6, 0.1f);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), 0) << d;
    }
}

TEST_F(RaceRulesTest, NoProgressReportsOnACareerTrack) {
    MakeLoop();
    Add("Player", 0);
    int reports = 0;
    manager->QuickRaceUpdateProgress.Add([&](int) { ++reports; });
    Start();
    // 2 s is well past the 0.6 s by which a quick race has sent its first report, so silence here
    // is down to the kind of track.
    engine.RunFrames(20, 0.1f);
    EXPECT_EQ(reports, 0);
}

// The circuit splits at F into b1, b2 and c1, c2 and joins again at M; the base lap takes the b
// side. setPathCalls tells a re-route from staying put.
TEST_F(RaceRulesTest, PlayerIsReRoutedOntoTheBranchItDrives) {
    MakeLevel(fixtures::ForkMergeCircuit());
    Entrant p = Add("Player", 0);
    Start();
    EXPECT_EQ(fixtures::Names(manager->basePath()), (std::vector<std::string>{"S", "a", "F", "b1", "b2", "M", "d"}));

    p.car->transform()->SetPosition({-5, 0, 31});  // on the base lap's branch: nothing to do
    engine.RunFrames(1, 0.1f);
    EXPECT_EQ(p.driver->setPathCalls, 1);

    p.car->transform()->SetPosition({5, 0, 31});  // nearest c1, off the base lap
    engine.RunFrames(1, 0.1f);
    EXPECT_FALSE(p.driver->IsUseBasePath);
    EXPECT_EQ(fixtures::Names(p.driver->path->waypoints), (std::vector<std::string>{"S", "a", "F", "c1", "c2", "M", "d"}));
    // c1 is entry 3 of S, a, F, c1 counted from 0, and the racer's checkpoint is moved to match.
    EXPECT_EQ(p.driver->currentPathWaypoint, 3);
    EXPECT_EQ(p.racer()->checkPointNum, 3);
    engine.RunFrames(1, 0.1f);  // repeated every frame while on the branch
    EXPECT_EQ(p.driver->setPathCalls, 3);

    p.car->transform()->SetPosition({0, 0, 51});  // back on the base lap at M
    engine.RunFrames(1, 0.1f);
    EXPECT_TRUE(p.driver->IsUseBasePath);
    EXPECT_EQ(fixtures::Names(p.driver->path->waypoints), (std::vector<std::string>{"S", "a", "F", "b1", "b2", "M", "d"}));
    EXPECT_EQ(p.racer()->checkPointNum, 5);
    engine.RunFrames(2, 0.1f);
    // One call at the start, two frames on the branch and one on the return make 4; the last two
    // frames add none.
    EXPECT_EQ(p.driver->setPathCalls, 4);
}

TEST_F(RaceRulesTest, CapsAreCountedOnceEach) {
    MakeLoop();
    auto* cap1 = engine::GameObject::Create("Cap1")->AddComponent<racefx::ScriptedCap>();
    auto* cap2 = engine::GameObject::Create("Cap2")->AddComponent<racefx::ScriptedCap>();
    Entrant p = Add("Player", 0);
    std::vector<std::pair<int, int>> reports;
    manager->OnCollectItem.Add([&](int n, int total) { reports.emplace_back(n, total); });
    // The caps have to exist before Init, which counts them into the total of 2 that the reports
    // carry.
    manager->Init();
    EXPECT_EQ(p.racer()->RacerAchievements->CollectableItemsCountAtRace, 2);
    cap1->Take();
    // Taking cap1 again sends no report and leaves the count alone, so cap2 comes out as 2 of 2.
    cap1->Take();
    cap2->Take();
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}

TEST_F(RaceRulesTest, CapsOfATrackAlreadyCollectedAreHidden) {
    MakeLoop();
    RaceTrackRecord track;
    track.collectAllItems = true;
    // loaded holds a pointer to the local record, so track has to outlive the calls that read it.
    services->loaded = &track;
    auto* cap = engine::GameObject::Create("Cap")->AddComponent<racefx::ScriptedCap>();
    Entrant p = Add("Player", 0);
    int initialized = 0;
    manager->RaceManagerInitialized.Add([&] { ++initialized; });
    manager->Init();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(services->Count("catchUp"), 1);
    EXPECT_EQ(p.racer()->RacerAchievements->CollectableItemsCountAtRace, 0);
    EXPECT_FALSE(cap->gameObject()->activeSelf());
}

}  // namespace
