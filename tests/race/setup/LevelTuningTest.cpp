/*
 * Checks how car stats, the season and the player's saved data reach a loaded race. The stat table
 * calls CalculateParametrs directly on a bare car, while the other tests set the shared data first
 * and then load the circuit, because the level reads its settings while it starts. The seed test
 * loads twice and compares snapshots of both tracks.
 */
#include <cmath>

#include "SetupFixture.h"
#include "data/SettingManager.h"
#include "fixtures/track/generator/TrackKit.h"
#include "fixtures/track/generator/TrackSnapshot.h"
#include "race/flow/Velmora.h"
#include "race/vehicles/Car.h"

namespace {
using velmora::LevelRace;

class LevelTuningTest : public setupfx::SetupFixture {};

TEST(SlotStatsTest, StatsMapOntoCarFields) {
    // Game objects need a running engine; this test does without the fixture and so makes its own.
    engine::Engine engine;
    struct Case {
        float stat;
        float traction, acceleration, maxSpeed, torque, robustness, tiltX, tiltZ;
    };
    const Case cases[] = {
        {0.0f, 22.5f, 16.0f, 7800.0f, 350.0f, 0.05f, 18.0f, 10.0f},
        {1.0f, 47.25f, 54.0f, 14500.0f, 650.0f, 1.0f, 11.0f, 6.0f},
        {0.5f, 34.875f, 35.0f, 11150.0f, 500.0f, 0.525f, 14.5f, 8.0f},
        {1.4f, 47.25f, 54.0f, 14500.0f, 650.0f, 1.0f, 11.0f, 6.0f},  // the parameter is clamped
        {-0.3f, 22.5f, 16.0f, 7800.0f, 350.0f, 0.05f, 18.0f, 10.0f},
    };
    // One car serves all rows, so each call has to overwrite what the row before left in the
    // fields.
    auto* car = engine::GameObject::Create("car")->AddComponent<Car>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        CarSlot slot;
        slot.curHandling = slot.curAcceleration = slot.curSpeed = slot.curRobustness = c.stat;
        velmora::LevelBase::CalculateParametrs(*car, slot);
        EXPECT_NEAR(car->traction, c.traction, 1e-3f);
        EXPECT_NEAR(car->acceleration, c.acceleration, 1e-3f);
        // A wider tolerance than the others, since these values run into the thousands.
        EXPECT_NEAR(car->maxSpeed, c.maxSpeed, 1e-1f);
        EXPECT_NEAR(car->torqueAcceleration, c.torque, 1e-3f);
        EXPECT_NEAR(car->robustness, c.robustness, 1e-4f);
        EXPECT_NEAR(car->blank.x, c.tiltX, 1e-4f);
        EXPECT_NEAR(car->blank.z, c.tiltZ, 1e-4f);
    }
}

TEST_F(LevelTuningTest, OpponentAndPlayerAreTunedFromTheirSlots) {
    auto track = MakeTrack({EnumCar::Tractor});
    // Level 10 has to match a catalogue slot made with an upgrade share of 1.0, the full upgrade.
    track->spawns[0]->upgradeLvl = 10;
    LevelRace* level = Load(track);
    auto* opponent = dynamic_cast<Car*>(level->raceManager->racers[0]->Car.get());
    auto full = CarManager::Instance().CreateAICarSlot("Tractor", 1.0f);
    ASSERT_NE(opponent, nullptr);
    // The same line as in the table above, written out: 16 at stat 0 and 16 + 38 = 54 at stat 1.
    EXPECT_NEAR(opponent->acceleration, 16.0f + 38.0f * engine::Mathf::Clamp01(full->curAcceleration), 1e-3f);
    // The player's slot stays the catalogue's; the garage slot tunes the car.
    EXPECT_EQ(level->playerCar->carslot, CarManager::Instance().FindCarSlotByCarName("FormulaOne"));
}

TEST_F(LevelTuningTest, SeasonGripAndGeneratedSeed) {
    velmora::ShareData::curSeason = CompaingControl::Instance().GetCupByNum(0, 0);
    velmora::ShareData::curSeason->traction = 0.7f;
    velmora::ShareData::curSeason->viscosity = 4.0f;
    velmora::ShareData::IsGeneratedTrack = true;
    // A seed of -1 asks the level to draw one. The drawn number is written back to the shared
    // data, where the second load finds it.
    velmora::ShareData::Seed = -1;
    // The builder lambda writes here by reference at each load, so this has to outlive both loads
    // and always describes the latest track.
    fixtures::Level generated;
    auto addGenerator = [&generated] { generated = fixtures::MakeLevel(); };
    auto track = MakeTrack({EnumCar::Tractor});
    // A list that is already filled, so the last check can tell whether the race changed it.
    track->opponents = {3};
    LevelRace* level = Load(track, {false, 6}, addGenerator);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->levelInfo);
    EXPECT_FLOAT_EQ(level->levelInfo->redChanelSurface->traction, 0.7f);
    EXPECT_FLOAT_EQ(level->levelInfo->redChanelSurface->viscosity, 4.0f);

    const int seed = velmora::ShareData::Seed;
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 2147483646);
    // Taken before the second load, which replaces the level the snapshot was made from.
    const fixtures::TrackSnapshot first = fixtures::Snapshot(generated);
    ASSERT_FALSE(first.pieces.empty());

    // A restart of the race keeps the drawn seed and rebuilds the same track.
    Load(track, {false, 6}, addGenerator);
    EXPECT_EQ(velmora::ShareData::Seed, seed);
    const fixtures::TrackSnapshot second = fixtures::Snapshot(generated);
    ASSERT_EQ(second.pieces.size(), first.pieces.size());
    for (size_t i = 0; i < first.pieces.size(); ++i) {
        EXPECT_EQ(second.pieces[i].name, first.pieces[i].name);
        EXPECT_FLOAT_EQ(second.pieces[i].x, first.pieces[i].x);
        EXPECT_FLOAT_EQ(second.pieces[i].z, first.pieces[i].z);
    }
    EXPECT_EQ(second.obstacles.size(), first.obstacles.size());
    EXPECT_TRUE(track->opponents == std::vector<int>{3});  // a generated track's numbers are not saved
}

TEST_F(LevelTuningTest, PendingWinningsAreCreditedOnceAtTheNextRace) {
    auto& d = velmora::SettingManager::data();
    d.winning = 120;
    // The data is held by reference and changes during the load, so the old values have to be
    // copied beforehand.
    const int coins = d.coins();
    const int sessions = d.gameSessionCount;
    LevelRace* level = Load(MakeTrack({EnumCar::Tractor}), {true, 6});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(d.coins(), coins + 120);
    // Set back to 0 together with the credit, otherwise the next race would pay the same 120
    // again.
    EXPECT_EQ(d.winning, 0);
    EXPECT_EQ(d.gameSessionCount, sessions + 1);
    // The first circuit option is true here, unlike in the other tests of this file; this test
    // needs the controller that runs the race and its menu, not only the level.
    auto* controller = dynamic_cast<velmora::Velmora*>(velmora::Level::instance());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->levelRace(), level);
    ASSERT_NE(controller->gameMenu(), nullptr);
    EXPECT_TRUE(controller->gameMenu()->pausePanel()->activeSelf());
    EXPECT_FALSE(controller->gameMenu()->resultTable()->activeSelf());
    controller->finish();
    EXPECT_FALSE(controller->gameMenu()->pausePanel()->activeSelf());
}

}  // namespace
