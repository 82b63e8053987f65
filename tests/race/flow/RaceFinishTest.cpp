/*
 * Runs whole scripted races to the finish and checks what each one leaves behind: stored places
 * and times, career progress, won seasons, achievements, statistics and the order of outside
 * calls. SetUp fills the fake services with three seasons, and Race plays one race in a
 * short-lived scene of its own. Many results are read from the services afterwards, because the
 * season records and the call log outlive the scene. Both carry over from race to race within a
 * test, so a test resets what it is about to count or compare.
 */
#include "RaceFixture.h"

namespace {
using racefx::Entrant;

/// Career seasons "S1" (t0 t1 t2), "S2" (u0 u1; 5 medal points to open) and the last "S3" (v0).
class RaceFinishTest : public racefx::RaceFixture {
protected:
    // Seasons are appended, not replaced, so a test that calls this a second time must clear the
    // list first. They also have to exist before AddTrack looks them up by index.
    void SetUp() override {
        RaceFixture::SetUp();
        for (auto [name, unlock] : {std::pair{"S1", 0}, std::pair{"S2", 5}, std::pair{"S3", 9}}) {
            auto s = std::make_shared<RaceSeasonRecord>();
            s->name = name;
            s->cupsToUnlock = unlock;
            services->seasons.push_back(s);
        }
        for (const char* t : {"t0", "t1", "t2"}) services->AddTrack(0, t);
        for (const char* t : {"u0", "u1"}) services->AddTrack(1, t);
        services->AddTrack(2, "v0");
    }
    RaceTrackRecord& Track(int season, int index) { return *services->seasons[season]->tracks[index]; }

    /// Loads the track, runs a one-lap race on the loop and finishes the player in `place`.
    Entrant Race(int season, int index, int place) {
        engine::Engine world;  // each race its own scene, as in the game
        services->loaded = &Track(season, index);
        services->season = services->seasons[season].get();
        MakeLoop();
        // Takes the lap count from the loaded track, so the track has to be chosen first. AddTrack
        // defaults to one lap, which makes a single Lap call the whole race.
        manager->LapsCount();
        std::vector<Entrant> ahead;
        // Places follow the order in which cars are lapped: for place 3, R1 and R2 complete the
        // loop first and the player comes third.
        for (int i = 1; i < place; ++i) ahead.push_back(Add("R" + std::to_string(i)));
        Entrant p = Add("Player", 0);
        p.car->distance = 1234;
        Start();
        // Ten frames of 0.1 s pass before any cursor moves, so lap and race times come out at
        // about 1.0 s.
        world.RunFrames(10, 0.1f);
        for (auto& e : ahead) Lap(e);
        Lap(p);
        EXPECT_EQ(p.racer()->finishPosition, place);
        lastRacer = p.racer();
        return p;
    }
    std::shared_ptr<Racer> lastRacer;
};

TEST_F(RaceFinishTest, CareerUnlock) {
    struct Case {
        const char* what;
        int cup, progress;  // the save's progress before the race
        int season, track;  // the track raced
        int previousPlace;  // its stored best place (0 = never finished)
        int place;
        std::vector<int> otherPlaces;  // stored places of the progress season's other tracks
        int progressAfter;
        bool seasonWon;
    };
    // S2 costs 5 points. Two third places and a win give 1 + 1 + 3 = 5, which is just enough; with
    // a third place instead they give 3, and even a point for collected items leaves 4. Progress
    // moves on only in the first row, where the progress track gets its first finish and another
    // track follows it.
    const std::vector<Case> cases = {
        {"first finish of the progress track", 0, 1, 0, 1, 0, 4, {3, 0, 0}, 2, false},
        {"first finish of an earlier track", 0, 1, 0, 0, 0, 2, {0, 0, 0}, 1, false},
        {"second finish of the progress track", 0, 1, 0, 1, 2, 1, {3, 0, 0}, 1, false},
        {"last track, enough medals only with this race", 0, 2, 0, 2, 0, 1, {3, 3, 0}, 2, true},
        {"last track, too few medals", 0, 2, 0, 2, 0, 3, {3, 3, 0}, 2, false},
        {"last track again, now with enough medals", 0, 2, 0, 2, 3, 1, {3, 3, 0}, 2, true},
        {"last track again, still too few", 0, 2, 0, 2, 3, 2, {3, 4, 0}, 2, false},
        {"the last season is won whatever the place", 2, 0, 2, 0, 0, 6, {0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp appends, so the old seasons go first; the new records also drop the places and
        // wins of the previous row.
        services->seasons.clear();
        SetUp();
        services->cup = c.cup;
        services->track = c.progress;
        // This writes the raced track's slot too when it lies in the progress season, so
        // previousPlace must be stored afterwards. In the sixth row, slot 2 becomes 0 here and
        // then 3.
        for (size_t i = 0; i < c.otherPlaces.size(); ++i) Track(c.cup, static_cast<int>(i)).finishPosition = c.otherPlaces[i];
        Track(c.season, c.track).finishPosition = c.previousPlace;
        int seasonEvents = 0;
        int seasonIndex = -1;
        services->calls.clear();
        {
            engine::Engine world;
            services->loaded = &Track(c.season, c.track);
            services->season = services->seasons[c.season].get();
            MakeLoop();
            // The race is never started here: the drivers' checkpoint events alone are enough to
            // complete the lap and trigger the finish.
            manager->lapsCount = 1;
            manager->SeasonFinish.Add([&](int i) {
                ++seasonEvents;
                seasonIndex = i;
            });
            std::vector<Entrant> ahead;
            for (int i = 1; i < c.place; ++i) ahead.push_back(Add("R" + std::to_string(i)));
            Entrant p = Add("Player", 0);
            for (auto& e : ahead) Lap(e);
            Lap(p);
        }
        EXPECT_EQ(services->track, c.progressAfter);
        EXPECT_EQ(services->seasons[c.season]->isWin, c.seasonWon);
        EXPECT_EQ(seasonEvents, c.seasonWon ? 1 : 0);
        if (c.seasonWon) {
            // In both kinds of winning row the raced season is also the progress season, so the
            // event's index can be compared with the save's cup.
            EXPECT_EQ(seasonIndex, c.cup);
            EXPECT_EQ(services->Count("SaveSeason " + services->seasons[c.season]->name), 1);
        }
    }
}

TEST_F(RaceFinishTest, AWonSeasonIsNotWonAgain) {
    services->cup = 0;
    services->track = 2;
    services->seasons[0]->isWin = true;
    Track(0, 2).finishPosition = 2;
    Race(0, 2, 1);
    EXPECT_EQ(services->Count("SaveSeason S1"), 0);
}

TEST_F(RaceFinishTest, TrackRecordsKeepTheBestAndZeroMeansNone) {
    services->track = 1;
    Race(0, 1, 2);
    // The reference stays valid through the later races because Race changes the records in place
    // and never rebuilds the seasons.
    RaceTrackRecord& t = Track(0, 1);
    EXPECT_EQ(t.finishPosition, 2);
    EXPECT_NEAR(t.bestLapTime, 1.0f, 1e-4f);
    EXPECT_NEAR(t.bestRaceTime, 1.0f, 1e-4f);

    // A stored 0.5 s beats the coming 1.0 s lap and must survive, while a race time of 0 must not
    // count as an unbeatable record. The third place must not overwrite the better second.
    t.bestLapTime = 0.5f;
    t.bestRaceTime = 0.0f;  // none recorded yet
    Race(0, 1, 3);
    EXPECT_EQ(t.finishPosition, 2);
    EXPECT_FLOAT_EQ(t.bestLapTime, 0.5f);
    EXPECT_NEAR(t.bestRaceTime, 1.0f, 1e-4f);

    // Now the stored lap is the slower one, so 1.0 s replaces 9.0 s, and place 1 replaces place 2.
    t.bestLapTime = 9.0f;
    Race(0, 1, 1);
    EXPECT_EQ(t.finishPosition, 1);
    EXPECT_NEAR(t.bestLapTime, 1.0f, 1e-4f);
}

TEST_F(RaceFinishTest, Achievements) {
    struct Case { const char* track; int previousPlace; int place; bool gold; };
    // Gold needs a win on a track not already won, and the tutorial track is excluded by its name.
    // An earlier second place does not block it, but an earlier first does. The professional racer
    // achievement is reported in every row, whatever the place.
    for (const Case& c : {Case{"t1", 0, 1, true}, Case{"t1", 2, 1, true}, Case{"t1", 1, 1, false},
                          Case{"t1", 0, 2, false}, Case{"01-tutorial", 0, 1, false}}) {
        SCOPED_TRACE(std::string(c.track) + " " + std::to_string(c.previousPlace) + " " + std::to_string(c.place));
        Track(0, 1).name = c.track;
        Track(0, 1).finishPosition = c.previousPlace;
        services->calls.clear();
        Race(0, 1, c.place);
        EXPECT_EQ(services->Count("achievement_professional_racer"), 1);
        EXPECT_EQ(services->Count("achievement_gold_trophy"), c.gold ? 1 : 0);
        EXPECT_EQ(services->Count("achievement_gold_trophy_cabinet"), c.gold ? 1 : 0);
    }
}

TEST_F(RaceFinishTest, QuickRaceRecordsTheTrackButNotTheCareer) {
    // Set after SetUp, which chose Career. Track 1 is also the progress track and has no place
    // yet, so in a career this finish would move progress on to 2.
    velmora::ShareData::gameMode = velmora::GameMode::QuickRace;
    services->track = 1;
    Race(0, 1, 1);
    EXPECT_EQ(Track(0, 1).finishPosition, 1);
    EXPECT_EQ(services->track, 1);
    EXPECT_EQ(services->Count("achievement_professional_racer"), 0);
    EXPECT_EQ(services->Count("SaveTrack t1"), 0);
    EXPECT_EQ(services->Count("SaveGame async"), 1);
}

TEST_F(RaceFinishTest, EventsAndCallsOfAWholeRaceInOrder) {
    services->cup = 2;
    services->track = 0;
    // Events go into their own list and, with a prefix, into the services' log, so their position
    // among the outside calls can be checked as well.
    std::vector<std::string> events;
    auto log = [&](const std::string& e) {
        events.push_back(e);
        services->calls.push_back("event " + e);
    };
    {
        engine::Engine world;
        services->loaded = &Track(2, 0);
        services->season = services->seasons[2].get();
        MakeLoop();
        manager->LapsCount();
        // The handlers are attached before the player is added, because registering a racer
        // already raises the first position event.
        manager->RaceManagerInitialized.Add([&] { log("RaceManagerInitialized"); });
        manager->RacerСhangePosition.Add([&](Racer* r) { log("RacerСhangePosition " + r->name); });
        manager->RaceStart.Add([&](RaceManager* m) { log(m == manager ? "RaceStart" : "RaceStart?"); });
        manager->RacerLapFinish.Add([&](Racer* r) { log("RacerLapFinish " + r->name); });
        manager->RacerFinish.Add([&](Racer* r) { log("RacerFinish " + r->name); });
        manager->SeasonFinish.Add([&](int i) { log("SeasonFinish " + std::to_string(i)); });
        manager->RaceFinish.Add([&](Racer* r) { log("RaceFinish " + r->name); });
        Entrant p = Add("Player", 0);
        p.car->distance = 1234;
        Start();
        world.RunFrames(10, 0.1f);
        Lap(p);
        EXPECT_EQ(services->handedOver, p.racer());
        EXPECT_TRUE(p.racer()->RacerAchievements->IsEasyDriver());
        EXPECT_TRUE(manager->IsFirstTrackFinish());
        EXPECT_TRUE(Track(2, 0).collectAllItems);  // no caps on this track
    }
    EXPECT_EQ(events, (std::vector<std::string>{"RacerСhangePosition Player", "RaceManagerInitialized", "RaceStart",
                                                "RacerLapFinish Player", "RacerFinish Player", "SeasonFinish 2",
                                                "RaceFinish Player"}));
    // The track is saved before the finish is announced, the whole save is written after it; miles once.
    std::vector<std::string> tail;
    // Keeps all outside calls but only one event, the finish announcement. "RacerFinish" does not
    // contain "RaceFinish", so the per-racer event is dropped with the rest.
    for (auto& c : services->calls)
        if (c.rfind("event", 0) != 0 || c.find("RaceFinish") != std::string::npos) tail.push_back(c);
    EXPECT_EQ(tail, (std::vector<std::string>{"catchUp", "startRace S3 v0_scene", "playVehicle vehicle_Player",
                                              "hideToast", "stop WrongWay", "achievement_professional_racer",
                                              "achievement_gold_trophy", "achievement_gold_trophy_cabinet",
                                              "SaveSeason S3", "AdjMiles 1234", "completeRace S3 v0_scene",
                                              "SaveTrack v0", "event RaceFinish Player", "SaveGame async"}));
}

TEST_F(RaceFinishTest, FinishStatistics) {
    {
        engine::Engine world;
        services->loaded = &Track(0, 0);
        MakeLoop();
        manager->lapsCount = 1;
        // Both caps exist before Init runs, and the one cap is taken after it, so the manager has
        // a total of two to compare with.
        auto* cap1 = engine::GameObject::Create("Cap1")->AddComponent<racefx::ScriptedCap>();
        engine::GameObject::Create("Cap2")->AddComponent<racefx::ScriptedCap>();
        Entrant p = Add("Player", 0);
        // 80 of 100 health is enough to lose the easy driver result, which the undamaged car of
        // the previous test earns.
        p.car->health = 80;
        manager->Init();
        cap1->Take();
        Lap(p);
        EXPECT_FALSE(p.racer()->RacerAchievements->IsEasyDriver());
        EXPECT_FALSE(Track(0, 0).collectAllItems);  // one of two
        EXPECT_EQ(services->Count("failRace S1 t0_scene"), 0);  // no season chosen
    }
    Track(0, 1).finishPosition = 0;
    services->track = 1;
    // Fourth place is reported as a failed race, whereas the win in the ordered test above is
    // logged as completeRace.
    Race(0, 1, 4);
    EXPECT_EQ(services->Count("failRace S1 t1_scene"), 1);
}

// The first block is left in mid-race without a finish. Its closing brace destroys the scene, and
// that is the quit which adds the miles, so the log is checked after it.
TEST_F(RaceFinishTest, MilesAreAddedOnQuitToo) {
    {
        engine::Engine world;
        MakeLoop();
        Entrant p = Add("Player", 0);
        p.car->distance = 321;
        Start();
        world.RunFrames(2, 0.1f);
    }
    EXPECT_EQ(services->Count("AdjMiles 321"), 1);
    // Drops the 321 entry so that the next count covers only the finished race, whose scene is
    // also destroyed before the check.
    services->calls.clear();
    Race(0, 0, 1);
    EXPECT_EQ(services->Count("AdjMiles 1234"), 1);  // at the finish, not again on leaving
}

}  // namespace
