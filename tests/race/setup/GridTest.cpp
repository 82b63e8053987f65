/*
 * Checks how a race level fills its starting grid: which car stands in which slot, who drives it,
 * and which opponent numbers the track keeps. Each level test sets up a track, lets the fixture's
 * Load build the level from it, and then reads the racers, spawn points and obstacle list the
 * level holds. Opponents take the slots from the front and the player comes after them, so a
 * racer's index is also its slot as long as every car could be spawned. Tests that expect a
 * complaint start a log capture before loading, because the messages are written during the load.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "SetupFixture.h"
#include "data/Save.h"
#include "engine/core/Log.h"
#include "race/ai/AI.h"
#include "race/vehicles/Car.h"

namespace {
using velmora::LevelRace;

// Keeps the racers' order, so an index here is the racer's index. A racer whose car is not a Car
// gives a null entry instead of being dropped, and the caller has to check for it.
std::vector<Car*> GridCars(LevelRace* level) {
    std::vector<Car*> out;
    for (const auto& r : level->raceManager->racers) out.push_back(dynamic_cast<Car*>(r->Car.get()));
    return out;
}

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).magnitude(); }

class GridTest : public setupfx::SetupFixture {};

TEST_F(GridTest, ThreeSpawnsPutThePlayerInTheFourthSlot) {
    auto track = MakeTrack({EnumCar::Tractor, EnumCar::BathroomDuck, EnumCar::Buggy});
    LevelRace* level = Load(track);
    ASSERT_NE(level, nullptr);
    // Slots count from 0: three opponents fill 0 to 2, which leaves 3 for the player.
    EXPECT_EQ(level->raceManager->playerSpawnPosition, 3);
    const auto& racers = level->raceManager->racers;
    // Must stop the test on another size, since the loop below uses the car's index on a list of
    // four names.
    ASSERT_EQ(racers.size(), 4u);
    std::vector<Car*> cars = GridCars(level);
    // The first three follow the order of the kinds given to MakeTrack, the slot of BathroomDuck
    // being named Handcart; the last is the player's car.
    const std::vector<std::string> carNames{"Tractor", "Handcart", "Buggy", "FormulaOne"};
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(cars[i], nullptr);
        EXPECT_EQ(cars[i]->carslot->name, carNames[i]);
        EXPECT_LT(Distance(cars[i]->transform()->position(), level->spawnPoints[i]->position()), 0.5f);
        AI* ai = cars[i]->GetAI();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->neighbors, level->obstacles);
        // Every driver is tuned at 1; the spawn's difficulty reaches only the catch-up scale.
        EXPECT_FLOAT_EQ(ai->_aiPathFollowPower, 45.0f);
        EXPECT_FLOAT_EQ(ai->difficult, i == 3 ? 1.0f : 0.5f);
        EXPECT_EQ(ai->isPlayer, i == 3);
        // The shared list holds every car on the grid, so a driver also finds its own car among
        // its neighbors.
        EXPECT_NE(std::find_if(level->obstacles->begin(), level->obstacles->end(),
                               [&](const auto& o) { return o.get() == cars[i]; }),
                  level->obstacles->end());
    }
    EXPECT_EQ(racers.back()->playerID, 0);
    EXPECT_EQ(racers.back()->name, "Player");
    EXPECT_FLOAT_EQ(racers.front()->difficult, 0.5f);  // the spawn's difficulty reaches the racer only
    EXPECT_EQ(level->playerCar.get(), cars.back());
    EXPECT_EQ(level->raceManager->GraphPath(), level->graphPath.get());
}

TEST_F(GridTest, FirstRaceDrawsOpponentNumbersAndSavesThem) {
    auto track = CompaingControl::Instance().GetTrackByName("03-sunny_coast");
    ASSERT_NE(track, nullptr);
    // With no saved numbers the load has to draw one for each spawn; the player gets none.
    track->opponents.clear();
    LevelRace* level = Load(track);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(track->opponents.size(), track->spawns.size());
    std::set<int> distinct(track->opponents.begin(), track->opponents.end());
    EXPECT_EQ(distinct.size(), track->opponents.size());
    for (int n : track->opponents) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 24);
    }
    // Stopping one short leaves out the player, who is last. Adding to i rather than subtracting
    // from the unsigned size also keeps an empty list from wrapping round.
    std::vector<std::string> names;
    for (size_t i = 0; i + 1 < level->raceManager->racers.size(); ++i) names.push_back(level->raceManager->racers[i]->name);

    // Written at once: what the next process reads from the save gives the same numbers.
    const std::vector<int> drawn = track->opponents;
    // The reset comes before the save is read, and the track is then looked up anew, because the
    // older track object still holds the drawn numbers and would prove nothing.
    engine::RunState::Reset();
    GameSaver::LoadOrCreateGame();
    velmora::ShareData::gameMode = velmora::GameMode::Career;
    velmora::ShareData::curPlayerCar = "FormulaOne";
    auto reread = CompaingControl::Instance().GetTrackByName("03-sunny_coast");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->opponents, drawn);

    LevelRace* again = Load(reread);
    ASSERT_NE(again, nullptr);
    std::vector<std::string> namesAgain;
    for (size_t i = 0; i + 1 < again->raceManager->racers.size(); ++i)
        namesAgain.push_back(again->raceManager->racers[i]->name);
    EXPECT_EQ(namesAgain, names);
}

TEST_F(GridTest, FaultyContentGivesAClearErrorAndARaceThatStillStarts) {
    struct Case {
        const char* what;
        int spawns;
        std::vector<int> savedOpponents;
        int slots;
        const char* missingPrefabOf;  // a car whose template is missing
        int wantRacers;
        int wantPlayerSlot;
        const char* wantLog;
    };
    // With enough templates, racers are the smaller of spawns + 1 and slots, and the player takes
    // the last of them: 7 spawns on 6 slots give 6 racers and slot 5. A missing template leaves
    // its slot empty, so 3 racers remain while the player stays in slot 3.
    const Case cases[] = {
        {"short saved opponent list", 3, {7}, 6, nullptr, 4, 3, "adding names"},
        {"more spawns than the grid", 7, {}, 6, nullptr, 6, 5, "7 spawns but 6 grid slots"},
        {"three spawns, two slots", 3, {}, 2, nullptr, 2, 1, "3 spawns but 2 grid slots"},
        {"missing opponent template", 3, {}, 6, "Buggy", 3, 3, "could not be spawned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EnumCar> kinds(static_cast<size_t>(c.spawns), EnumCar::Tractor);
        // Exactly one opponent is a Buggy, so removing that template costs one racer. Every case
        // needs at least two spawns for this index.
        kinds[1] = EnumCar::Buggy;
        auto track = MakeTrack(kinds);
        track->opponents = c.savedOpponents;
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        if (c.missingPrefabOf != nullptr) {
            // Drop the template of that car once the circuit has installed its own.
            const std::string missing = CarManager::Instance().FindCarSlotByCarName(c.missingPrefabOf)->prefabName;
            LevelRace* level = Load(track, {false, c.slots}, [missing] {
                auto inner = velmora::LevelBase::carTemplates;
                // Both captures are copies, because the static function outlives the locals here.
                // Other prefabs still go to the circuit's own lookup.
                velmora::LevelBase::carTemplates = [inner, missing](const std::string& prefab) {
                    return prefab == missing ? nullptr : inner(prefab);
                };
            });
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(static_cast<int>(level->raceManager->racers.size()), c.wantRacers);
            EXPECT_EQ(level->raceManager->playerSpawnPosition, c.wantPlayerSlot);
        } else {
            LevelRace* level = Load(track, {false, c.slots});
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(static_cast<int>(level->raceManager->racers.size()), c.wantRacers);
            EXPECT_EQ(level->raceManager->playerSpawnPosition, c.wantPlayerSlot);
            ASSERT_NE(level->playerCar.get(), nullptr);
            EXPECT_LT(Distance(level->playerCar->transform()->position(),
                               level->spawnPoints[static_cast<size_t>(c.wantPlayerSlot)]->position()),
                      0.5f);
        }
        EXPECT_TRUE(log.contains(c.wantLog)) << c.wantLog;
        // The saved 7 must stay first, with two further numbers added that differ from it and from
        // each other.
        if (!c.savedOpponents.empty()) {
            ASSERT_EQ(track->opponents.size(), 3u);
            EXPECT_EQ(track->opponents[0], c.savedOpponents[0]);
            EXPECT_EQ(std::set<int>(track->opponents.begin(), track->opponents.end()).size(), 3u);
        }
        engine.RunFrames(5);  // the race level keeps running
    }
}

TEST_F(GridTest, MissingPlayerCarIsReportedAndTheLevelStillInitialises) {
    velmora::ShareData::curPlayerCar = "NoSuchCar";
    engine::LogCapture log;
    LevelRace* level = Load(MakeTrack({EnumCar::Tractor}));
    ASSERT_NE(level, nullptr);
    // Only the opponent is left on the grid, and starting the race and ticking it must work
    // without a player's car.
    EXPECT_EQ(level->playerCar.get(), nullptr);
    EXPECT_EQ(level->raceManager->racers.size(), 1u);
    EXPECT_TRUE(log.contains("could not be spawned"));
    level->StartRace();
    engine.RunFrames(10);
}

TEST_F(GridTest, GenerateOpponentsGivesDistinctNumbers) {
    EXPECT_TRUE(LevelRace::GenerateOpponents(0).empty());
    EXPECT_TRUE(LevelRace::GenerateOpponents(-2).empty());
    // Drawing 24 uses up the whole range, so each number from 1 to 24 appears once.
    for (int q : {1, 5, 24}) {
        const auto list = LevelRace::GenerateOpponents(q);
        EXPECT_EQ(list.size(), static_cast<size_t>(q));
        EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), static_cast<size_t>(q));
        EXPECT_GE(*std::min_element(list.begin(), list.end()), 1);
        EXPECT_LE(*std::max_element(list.begin(), list.end()), 24);
    }
    // More than there are names ends instead of drawing forever.
    engine::LogCapture log;
    EXPECT_EQ(LevelRace::GenerateOpponents(30).size(), 24u);
    EXPECT_TRUE(log.contains("only 24 names"));
}

}  // namespace
