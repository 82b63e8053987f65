/*
 * Checks the text reports on cars and seasons by feeding them small JSON catalogues or hand-built
 * cups and comparing the logged lines exactly. The vehicle tests hold the reporter inactive, hang
 * car rigs below it, then activate it and run one tick, which produces the report. Season data is
 * tested both as a plain function and through the component. The opening headings are logged as
 * warnings; the vehicle lines follow in a second warning, the season lines as plain information.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/Cup.h"
#include "data/DataTestSupport.h"
#include "devtools/SeasonReporter.h"
#include "devtools/VehicleReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/race/vehicles/CarRig.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

Lines At(const engine::LogCapture& log, engine::LogLevel level) {
    Lines out;
    for (const auto& e : log.entries())
        if (e.level == level) out.push_back(e.message);
    return out;
}

/// The warnings from the report's heading on; loading a small catalogue warns about the cars it lacks.
Lines Report(const engine::LogCapture& log) {
    Lines w = At(log, engine::LogLevel::Warning);
    // If the heading is missing, find returns the end and everything is erased, so the comparison
    // fails with an empty list.
    w.erase(w.begin(), std::find(w.begin(), w.end(), "Vehicles:"));
    return w;
}

// Dyadic stats and points, so the sums print the same on every machine.
constexpr const char* kCatalogue = R"({"carsSlots":[
  {"name":"Buggy","prefabName":"Buggy","price":-50,
   "initialHandling":0.25,"initialAcceleration":0.5,"initialSpeed":0.125,"initialRobustness":0.375,
   "handlingUpgrades":[{"points":0.25,"price":100},{"points":0.5,"price":-3}],
   "accelerationUpgrades":[{"points":0.125,"price":200}],
   "speedUpgrades":[],
   "robustnessUpgrades":[{"points":0.25,"price":-7},{"points":0.25,"price":0},{"points":0.5,"price":50}]},
  {"name":"Tractor","prefabName":"Tractor","price":1500}]})";

class VehicleReporterTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        UseContent("cars.json", kCatalogue);
        reporterObject = engine::GameObject::Create("Reporter");
        // The cars have to be in place before the reporter wakes, so it stays inactive until Run.
        reporterObject->SetActive(false);
        reporterObject->AddComponent<VehicleReporter>();
    }
    void Place(const std::string& name, const carrig::Options& o) {
        carrig::Rig rig = carrig::BuildCar(name, o);
        rig.root->transform()->SetParent(reporterObject->transform());
    }
    void Run() {
        reporterObject->SetActive(true);
        engine.Tick(0.02f);
    }

    engine::Engine engine;
    engine::GameObject* reporterObject = nullptr;
};

TEST_F(VehicleReporterTest, OneLinePerCarWithBeadsCountedAsTenCoins) {
    Place("Buggy", {});  // 40 cubes, 2 driver parts, 4 wheels of scale 0.8
    carrig::Options small;
    small.cells = carrig::Block(2, 2, 2);
    small.driverParts = 0;
    small.wheels = 0;
    small.position = engine::Vector3(10, 0, 0);
    Place("Tractor", small);
    Run();
    // Buggy's price of -50 means 50 beads and counts as 500 coins. Its upgrades cost 100 + 200 +
    // 50 = 350 coins and 3 + 7 = 10 beads, the starting stats add up to 1.25 and the upgrade
    // points to 1.875. The two car lines form one message because no comma stands between the
    // literals.
    EXPECT_EQ(Report(log),
              (Lines{"Vehicles:",
                     "Buggy\t24.9\t40\t500\t350\t10\t1.25\t1.875\t3\t6\n"
                     "Tractor\t3.6\t8\t1500\t0\t0\t0\t0\t0\t0\n"}));
}

TEST_F(VehicleReporterTest, AnUnknownCarRaisesAndWritesNoReport) {
    Place("Buggy", {});
    carrig::Options other;
    other.position = engine::Vector3(10, 0, 0);
    // Ghost is not in the catalogue. The car lines are logged together at the end, so the valid
    // Buggy line is lost as well and just the heading remains.
    Place("Ghost", other);
    Run();
    EXPECT_TRUE(log.contains("Cannot find car 'Ghost'.", engine::LogLevel::Exception));
    EXPECT_EQ(Report(log), (Lines{"Vehicles:"}));
}

std::shared_ptr<Track> MakeTrack(const std::string& name, int laps, int prize, const std::vector<std::pair<EnumCar, int>>& spawns) {
    auto track = std::make_shared<Track>();
    track->name = name;
    track->lapsCount = laps;
    track->cashPrize = prize;
    for (const auto& [car, level] : spawns) {
        auto s = std::make_shared<Spawn>();
        s->spawnCar = car;
        s->upgradeLvl = level;
        track->spawns.push_back(s);
    }
    return track;
}

TEST(SeasonReporterTest, SeasonDataHasOneLinePerTrackAndAZeroMeanWithoutOpponents) {
    Cup cup;
    cup.tracks = {MakeTrack("t1", 2, 300, {{EnumCar::Buggy, 1}, {EnumCar::BathroomDuck, 2}, {EnumCar::Truck1, 2}}),
                  MakeTrack("t2", 3, 0, {})};
    // The fifth column is the mean opponent level: (1 + 2 + 2) / 3 = 1.667. A track without spawns
    // leaves the car column empty and prints 0.000, where a plain division would be by zero.
    EXPECT_EQ(SeasonReporter::getSeasonData(cup),
              "t1\tBuggy[1], BathroomDuck[2], Truck1[2]\t2\t3\t1.667\t300\n"
              "t2\t\t3\t0\t0.000\t0\n");
    EXPECT_EQ(SeasonReporter::getSeasonData(Cup{}), "");
}

class SeasonReporterSceneTest : public datatest::DataTest {};

TEST_F(SeasonReporterSceneTest, TitlesTheFirstFourSeasonsAndSkipsMissingOnes) {
    UseContent("DB.json", R"({"compaings":[{"name":"career","cups":[
        {"name":"s1","tracks":[{"name":"a","lapsCount":2,"cashPrize":50,"spawns":[{"spawnCar":"Cart","upgradeLvl":4}]}]},
        {"name":"s2","tracks":[]}]}],"quikeRace":[]})");
    engine::Engine engine;
    engine::GameObject::Create("Reporter")->AddComponent<SeasonReporter>();
    engine.Tick(0.02f);
    // The titles come from the reporter and not from the names s1 and s2. The second season has no
    // tracks, so its data is logged as an empty message; indices 2 and 3 do not exist and give a
    // warning each.
    EXPECT_EQ(At(log, engine::LogLevel::Info), (Lines{"01 Beginners:", "a\tCart[4]\t2\t1\t4.000\t50\n", "02 Derby:", ""}));
    EXPECT_EQ(At(log, engine::LogLevel::Warning),
              (Lines{"Seasons:", "SeasonReporter: no season 2 for '03 Twenty Century:'",
                     "SeasonReporter: no season 3 for '04 Winter Olimpics:'"}));
}

}  // namespace
}  // namespace velmora
