#include <string>

#include "engine/content/Resources.h"
#include "engine/math/Mathf.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/setup/SetupFixture.h"
#include "race/vehicles/Car.h"

namespace {
using velmora::VelmoraHeadlessRace;

class SameSeedRaceTest : public setupfx::SetupFixture {
protected:
    VelmoraHeadlessRace::Result Race(const char* track, long long seed) {
        ResetWorld();
        engine::Engine world;
        VelmoraHeadlessRace::Options o;
        o.track = track;
        o.laps = 1;
        o.seed = seed;
        o.autopilot = true;
        return VelmoraHeadlessRace::Run(world, o);
    }
};

// The first race loads every template and material from the files, the second finds them cached: the
// objects of the two races are made in another order, and the race must not care.
TEST_F(SameSeedRaceTest, ARaceOnCachedContentRepeatsTheRaceThatLoadedIt) {
    engine::Resources::UnloadAll();
    const auto first = Race("03-sunny_coast", 11);
    const auto second = Race("03-sunny_coast", 11);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_TRUE(second.ok) << second.error;
    ASSERT_EQ(first.standings.size(), 6u);
    ASSERT_EQ(second.standings.size(), first.standings.size());
    for (size_t i = 0; i < first.standings.size(); ++i) {
        SCOPED_TRACE(first.standings[i].name);
        EXPECT_TRUE(first.standings[i].finished);
        EXPECT_EQ(second.standings[i].name, first.standings[i].name);
        EXPECT_EQ(second.standings[i].car, first.standings[i].car);
        EXPECT_EQ(second.standings[i].raceTime, first.standings[i].raceTime);
    }
    EXPECT_EQ(second.frames, first.frames);
}

// The player's car is tuned from its garage slot like an opponent from its own: the same car at the same
// upgrades gets the same physics, and a bought upgrade shows.
TEST_F(SameSeedRaceTest, PlayersCarIsTunedFromItsGarageSlot) {
    auto track = MakeTrack({EnumCar::FormulaOne});
    track->spawns[0]->upgradeLvl = 0;
    CarSlot& garage = *CarManager::Instance().FindPlayerCarSlotByCarName("FormulaOne");
    {
        velmora::LevelRace* level = Load(track);
        auto* opponent = dynamic_cast<Car*>(level->raceManager->racers[0]->Car.get());
        Car* player = level->playerCar.get();
        ASSERT_NE(opponent, nullptr);
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(player->traction, engine::Mathf::Lerp(22.5f, 47.25f, garage.initialHandling), 1e-3f);
        EXPECT_FLOAT_EQ(player->traction, opponent->traction);
        EXPECT_FLOAT_EQ(player->acceleration, opponent->acceleration);
        EXPECT_FLOAT_EQ(player->maxSpeed, opponent->maxSpeed);
        EXPECT_FLOAT_EQ(player->torqueAcceleration, opponent->torqueAcceleration);
        EXPECT_FLOAT_EQ(player->robustness, opponent->robustness);
        EXPECT_FLOAT_EQ(player->blank.x, opponent->blank.x);
    }
    CarManager::AddUpgrade(CarUpgradeType::Speed, garage);
    velmora::LevelRace* level = Load(track);
    const float speed = garage.initialSpeed + garage.speedUpgrades[0].points;
    EXPECT_NEAR(level->playerCar->maxSpeed, engine::Mathf::Lerp(7800.0f, 14500.0f, speed), 0.1f);
}

}  // namespace
