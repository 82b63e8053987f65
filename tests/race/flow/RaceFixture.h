/*
 * Builds a waypoint level, puts a RaceManager on it and lets tests drive the race by raising
 * events instead of simulating cars. A driver's Reach moves its cursor and raises OnCheckPoint,
 * from which the manager works out checkpoints, laps and finishes; what it then asks of the
 * outside lands in FakeServices. A test makes the level first, then adds entrants, and calls Start
 * where it needs the clock to run. The services are held by shared pointer and can outlive a
 * scene, so their log is still readable after it is gone.
 */
#pragma once
// A race level with scripted cars and drivers, and recording stand-ins for the outside calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/track/GraphBuilder.h"
#include "race/flow/RaceManager.h"
#include "data/ShareData.h"

namespace racefx {

/// Keeps cursors and checkpoint numbers as the AI driver does, and lets a test move the cursor.
class ScriptedDriver : public RaceManagerDriver {
    ENGINE_COMPONENT(ScriptedDriver)
public:
    float dist = 0.0f;
    int setPathCalls = 0;
    bool braked = false;

    // The first call only stores the path and leaves the cursor alone. Later calls swap the
    // waypoints and place the cursor on the given one, falling back to index 0 when it is null or
    // not in the list.
    void SetPath(const velmora::WaypointList& list, velmora::Waypoint* waypoint) override {
        ++setPathCalls;
        if (!path) {
            path.emplace(list);
            return;
        }
        path->SetWaypoints(list);
        int index = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == waypoint) index = static_cast<int>(i);
        SetWaypointIndex(waypoint != nullptr ? index : 0);
    }
    // The racer's number is set one behind the cursor before the event goes out: index 3 stores 2
    // and then reports waypoint 3. Index 0 stores -1 and raises nothing, so returning to the start
    // does not count as a checkpoint by itself.
    void SetWaypointIndex(int index) override {
        currentPathWaypoint = index;
        if (racer) racer->checkPointNum = index - 1;
        if (index != 0) OnCheckPoint(this);
    }
    float DistToEndLap() override { return dist; }
    // The waypoint argument is ignored; both overloads return the distance the test has set.
    float DistToEndLap(int) override { return dist; }
    void DisaleAIControl() override { braked = true; }

    /// The cursor reaches waypoint `w` of the lap path.
    void Reach(int w) {
        currentPathWaypoint = w;
        OnCheckPoint(this);
    }
    void Reach(std::initializer_list<int> ws) {
        for (int w : ws) Reach(w);
    }
};

class ScriptedCar : public RaceManagerCar {
    ENGINE_COMPONENT(ScriptedCar)
public:
    int health = 100;
    int maxHealth = 100;
    float distance = 0.0f;
    bool controlDisabled = false;

    int GetHealth() const override { return health; }
    int GetMaxHealth() const override { return maxHealth; }
    float distanceTraveled() const override { return distance; }
    void DisableControl() override { controlDisabled = true; }
};

class ScriptedCap : public RaceManagerCap {
    ENGINE_COMPONENT(ScriptedCap)
public:
    // Raises the event on each call, without remembering that the cap was already taken.
    void Take() { OnCollectItem(this); }
};

/// A campaign of three seasons, a save's progress in it, and a log of every outside call.
class FakeServices : public RaceManagerServices {
public:
    std::vector<std::shared_ptr<RaceSeasonRecord>> seasons;
    // These two pointers own nothing: the records must be kept alive elsewhere, usually in
    // seasons. Null stands for no track loaded or no season chosen.
    RaceTrackRecord* loaded = nullptr;
    RaceSeasonRecord* season = nullptr;
    int cup = 0;
    int track = 0;
    std::shared_ptr<Racer> handedOver;
    std::vector<std::string> calls;
    std::vector<std::string> playing;

    RaceTrackRecord* loadedTrack() override { return loaded; }
    RaceSeasonRecord* curSeason() override { return season; }
    void setPlayerRacer(const std::shared_ptr<Racer>& r) override { handedOver = r; }
    int seasonCount() override { return static_cast<int>(seasons.size()); }
    RaceSeasonRecord* GetCupByNum(int i) override { return seasons.at(static_cast<size_t>(i)).get(); }
    // Adds up points in campaign order, up to and including the named track; an unknown name
    // yields the total of all tracks. Places 1, 2 and 3 give 3, 2 and 1 points, and a full set of
    // items gives one more. With t0 and t1 third and t2 first, "t2" yields 1 + 1 + 3 = 5.
    int GetNumberWonCups(const std::string& name) override {
        int points = 0;
        for (auto& s : seasons)
            for (auto& t : s->tracks) {
                if (t->finishPosition >= 1 && t->finishPosition <= 3) points += 4 - t->finishPosition;
                if (t->collectAllItems) points += 1;
                if (t->name == name) return points;
            }
        return points;
    }
    int progressCup() override { return cup; }
    int progressTrack() override { return track; }
    // Changes the stored progress without a log entry, so tests compare track itself.
    void setProgressTrack(int v) override { track = v; }
    void SaveTrack(const RaceTrackRecord& t) override { calls.push_back("SaveTrack " + t.name); }
    void SaveSeason(const RaceSeasonRecord& s) override { calls.push_back("SaveSeason " + s.name); }
    void SaveGame(bool async) override { calls.push_back(async ? "SaveGame async" : "SaveGame"); }
    // The distance is cut to a whole number, so 1234.9 is logged as "AdjMiles 1234".
    void AdjMiles(float d) override { calls.push_back("AdjMiles " + std::to_string(static_cast<int>(d))); }
    void startRace(const std::string& s, const std::string& t) override { calls.push_back("startRace " + s + " " + t); }
    void playVehicle(const std::string& v) override { calls.push_back("playVehicle " + v); }
    void completeRace(const std::string& s, const std::string& t) override { calls.push_back("completeRace " + s + " " + t); }
    void failRace(const std::string& s, const std::string& t) override { calls.push_back("failRace " + s + " " + t); }
    void reportAchievement(const std::string& id) override { calls.push_back(id); }
    std::string getString(const std::string& id) override { return "[" + id + "]"; }
    void showToast(const std::string& text, ToastType type) override {
        calls.push_back("toast " + text + (type == ToastType::Alert ? " alert" : ""));
    }
    void hideToast() override { calls.push_back("hideToast"); }
    bool isSoundPlaying(const std::string& id) override {
        return std::find(playing.begin(), playing.end(), id) != playing.end();
    }
    // A sound counts as playing until stopSound is called; it never ends by itself. Playing it
    // twice adds two entries, and stopSound removes both.
    void playSound(const std::string& id) override {
        calls.push_back("play " + id);
        playing.push_back(id);
    }
    void stopSound(const std::string& id) override {
        std::erase(playing, id);
        calls.push_back("stop " + id);
    }
    void addCatchUpController(engine::GameObject*) override { calls.push_back("catchUp"); }

    // The season must already exist, as at() throws for a bad index. The derived scene name is the
    // one that appears in the startRace, completeRace and failRace entries.
    std::shared_ptr<RaceTrackRecord> AddTrack(int seasonIndex, const std::string& name, int lapsCount = 1) {
        auto t = std::make_shared<RaceTrackRecord>();
        t->name = name;
        t->scene_name = name + "_scene";
        t->lapsCount = lapsCount;
        seasons.at(static_cast<size_t>(seasonIndex))->tracks.push_back(t);
        return t;
    }
    // Matches whole entries only, so "SaveGame" does not count "SaveGame async".
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// The two pointers belong to the scene and are good only while it lives. The racer is shared, so a
// copy taken in time can be kept longer.
struct Entrant {
    ScriptedCar* car;
    ScriptedDriver* driver;
    std::shared_ptr<Racer> racer() const { return car->racer; }
};

/// A race level on a closed loop of six waypoints (w0 .. w5, 60 long), or on a chain of ten when generated.
class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::ShareData::gameMode = velmora::GameMode::Career;
    }

    /// Builds the level; call after choosing the hand-over flags.
    void MakeLevel(fixtures::Graph g) {
        graph = g;
        graph.path->Init();
        auto* level = engine::GameObject::Create("Level");
        manager = level->AddComponent<RaceManager>();
        manager->services = services;
        manager->SetGraphPath(graph.path);
    }
    void MakeLoop() {
        MakeLevel(fixtures::BuildGraph({{"w0", {0, 0, 0}, {"w1"}, true}, {"w1", {10, 0, 0}, {"w2"}},
                                        {"w2", {20, 0, 0}, {"w3"}}, {"w3", {20, 0, 10}, {"w4"}},
                                        {"w4", {10, 0, 10}, {"w5"}}, {"w5", {0, 0, 10}, {"w0"}}}));
    }
    // ShareData is static, so these flags outlast the scene. SetUp restores the game mode for the
    // next test; tests that mix both kinds of level also set IsGeneratedTrack for each case.
    void MakeChain() {
        velmora::ShareData::gameMode = velmora::GameMode::QuickRace;
        velmora::ShareData::IsGeneratedTrack = true;
        MakeLevel(fixtures::OpenChain(10));
    }

    // A playerID of -1 makes an opponent, and the tests pass 0 for the player. The object's name
    // is what playVehicle later logs, as in "vehicle_Player".
    Entrant Add(const std::string& name, int playerID = -1, float difficult = 1.0f) {
        auto* go = engine::GameObject::Create("vehicle_" + name);
        Entrant e{go->AddComponent<ScriptedCar>(), go->AddComponent<ScriptedDriver>()};
        manager->AddRacer(e.car, name, playerID, difficult);
        return e;
    }
    /// The level's set-up finishes and the countdown ends.
    void Start() {
        manager->Init();
        manager->StartRace();
    }
    /// One whole lap of the loop.
    static void Lap(const Entrant& e) { e.driver->Reach({1, 2, 3, 4, 5, 0}); }

    engine::Engine engine;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    fixtures::Graph graph;
    RaceManager* manager = nullptr;
};

}  // namespace racefx
