/*
 * Sets up quick races from the shipped data and checks what ends up in ShareData: the generated
 * track first, then the five opponents' cars, levels and name numbers on it. PrepareRace does the
 * whole job for a theme, while GenerateTrack and GenerateOpponents do one half each and must run
 * in that order, since opponents are written onto the loaded track. The results are read from
 * ShareData's statics, which outlive a single call. The tests that compare several player cars or
 * upgrade states therefore reset the run state before each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/CarManager.h"
#include "data/CompaingControl.h"
#include "data/DataManager.h"
#include "data/ShareData.h"
#include "data/Spawn.h"
#include "engine/core/RunState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "menus/QuickRaceView.h"

using velmora::QuickRaceView;
using velmora::ShareData;

namespace {

// Each name has to match the Name of a quick-race record exactly, and it is expected back as both
// the track's name and its scene name.
const char* const kThemes[] = {"01-beginners", "02-derby", "03-twenty_century", "04-winter_olympics",
                               "05-paris_dakar"};

/// The shipped catalogue and campaign, a clean hand-over and a player who owns `car` with ladders of four
/// rungs each.
class QuickRaceViewTest : public ::testing::Test {
protected:
    void SetUp() override { view = engine::GameObject::Create("QuickRacePage")->AddComponent<QuickRaceView>(); }
    // Puts a clone of the catalogue's slot into the player's garage, so resizing ladders and
    // buying rungs leaves the catalogue itself as shipped. `car` must be a catalogue name, because
    // the lookup's result is dereferenced straight away. The levels test goes on changing the slot
    // through the returned reference.
    CarSlot& Own(const std::string& car, int handling = 0, int acceleration = 0, int speed = 0) {
        auto slot = CarSlot::Clone(*CarManager::Instance().FindCarSlotByCarName(car));
        // With four rungs a point is worth a quarter of its ladder, whatever length the catalogue
        // gives, so expected levels can be worked out by hand.
        for (auto* ladder : {&slot->handlingUpgrades, &slot->accelerationUpgrades, &slot->speedUpgrades})
            ladder->resize(4);
        slot->curHandlingUpgardePoint = handling;
        slot->curAccelerationUpgardePoint = acceleration;
        slot->curSpeedUpgradePoint = speed;
        CarManager::Instance().AddPlayerCar(slot);
        ShareData::curPlayerCar = car;
        return *slot;
    }
    // Names are in spawn order, which the tests rely on: index 2 is the opponent matched to the
    // player's own car.
    std::vector<std::string> SpawnCars() const {
        std::vector<std::string> cars;
        for (const auto& s : ShareData::loadedTrack->spawns) cars.emplace_back(EnumCarName(s->spawnCar));
        return cars;
    }

    engine::Engine engine;
    QuickRaceView* view = nullptr;
};

TEST_F(QuickRaceViewTest, EveryThemeWritesAOneLapGeneratedTrackFromItsRecord) {
    Own("Buggy");
    const auto records = DataManager::GetQuikeRaceData();
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        // Set again for each theme because generating a track puts it back to -1; starting from -1
        // would make the later check on it prove nothing.
        ShareData::Seed = 42;
        view->selectedTheme = theme;
        ASSERT_TRUE(view->GenerateTrack());
        const auto record = std::find_if(records.begin(), records.end(), [&](const auto& q) { return q.Name == theme; });
        // Has to stop the test here, since `record` is dereferenced below and the end iterator
        // must not be.
        ASSERT_NE(record, records.end());
        const auto& track = ShareData::loadedTrack;
        ASSERT_TRUE(track);
        EXPECT_EQ(track->name, theme);
        EXPECT_EQ(track->scene_name, theme);
        EXPECT_EQ(track->lapsCount, 1);
        EXPECT_EQ(track->cashPrize, record->СashPrize);
        EXPECT_TRUE(ShareData::IsGeneratedTrack);
        EXPECT_EQ(ShareData::Seed, -1);
        EXPECT_EQ(ShareData::curSeason, CompaingControl::Instance().GetCupByNum(0, 0));
        EXPECT_EQ(ShareData::aiCheatFactor, record->AiCheatFactor);
        EXPECT_EQ(ShareData::roadTintColor, record->RoadTintColor);
    }
}

TEST_F(QuickRaceViewTest, AThemeWithoutARecordStartsNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(view->PrepareRace("06-nowhere"));
    EXPECT_TRUE(log.contains("QuickRaceView: the campaign data has no quick-race theme '06-nowhere'.",
                             engine::LogLevel::Error));
    // The refusal leaves nothing half done: neither a track nor the generated flag is there for a
    // later race to pick up.
    EXPECT_FALSE(ShareData::loadedTrack);
    EXPECT_FALSE(ShareData::IsGeneratedTrack);
}

// Levels are the player's rounded mean rung fraction plus the offsets 2, 1, 0, -1, -2, clamped to 0..10.
TEST_F(QuickRaceViewTest, OpponentLevelsFollowThePlayersUpgrades) {
    struct Case {
        int handling, acceleration, speed;
        std::vector<int> levels;
    };
    // First row: the fractions 2/4, 4/4 and 0/4 have a mean of 0.5, which is level 5, and the
    // offsets turn that into 7, 6, 5, 4, 3. Second row: level 10 would give 12 and 11 for the
    // first two opponents, and both are clamped to 10.
    const Case cases[] = {
        {2, 4, 0, {7, 6, 5, 4, 3}},
        {4, 4, 4, {10, 10, 10, 9, 8}},
        {0, 0, 0, {2, 1, 0, 0, 0}},
        {1, 1, 1, {4, 3, 2, 1, 0}},  // 2.5 rounds to the even 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.handling) + "/" + std::to_string(c.acceleration) + "/" + std::to_string(c.speed));
        // Own adds a car and does not replace the one before, so each case starts from a reset
        // state.
        engine::RunState::Reset();
        CarSlot& player = Own("Buggy", c.handling, c.acceleration, c.speed);
        player.curRobustnessUpgradePoint = static_cast<int>(player.robustnessUpgrades.size());  // does not count
        ASSERT_TRUE(view->PrepareRace("01-beginners"));
        std::vector<int> levels;
        for (const auto& s : ShareData::loadedTrack->spawns) {
            levels.push_back(s->upgradeLvl);
            EXPECT_FLOAT_EQ(s->aiDifficult, 1.0f);
        }
        EXPECT_EQ(levels, c.levels);
    }
    // A ladder without rungs counts as nothing bought.
    CarSlot bare("Buggy");
    // Three points on a ladder of length zero have no fraction, so the length must be checked
    // before dividing.
    bare.curHandlingUpgardePoint = 3;
    EXPECT_EQ(QuickRaceView::PlayerUpgradeLevel(bare), 0);
}

TEST_F(QuickRaceViewTest, OpponentCarsStepThroughTheVisibleCatalogueAndStopAtItsEnds) {
    struct Case {
        const char* player;
        std::vector<std::string> cars;
    };
    // Each list runs from two places up the catalogue to two places down, with the player's car in
    // the middle. Past an end the last car reached is repeated: FormulaOne is the first car, so
    // both places below it give FormulaOne again.
    const Case cases[] = {
        // Two down from Buggy passes over the hidden BathroomDuck.
        {"Buggy", {"Cart", "Wrecker", "Buggy", "Tractor", "Handcart"}},
        {"FormulaOne", {"Handcart", "BugCar", "FormulaOne", "FormulaOne", "FormulaOne"}},
        // The last visible car: the hidden ones after it are never picked.
        {"FlyingSaucer", {"FlyingSaucer", "FlyingSaucer", "FlyingSaucer", "MoonRover", "MoonBuggy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        engine::RunState::Reset();
        Own(c.player);
        ASSERT_TRUE(view->PrepareRace("02-derby"));
        EXPECT_EQ(SpawnCars(), c.cars);
    }
}

TEST_F(QuickRaceViewTest, FiveDistinctNameNumbersFromOneToTwentyFour) {
    Own("Tractor");
    std::set<int> seen;
    // Forty rounds of five make 200 draws from 24 numbers, enough for both ends to turn up. The
    // fixed seeds make a failure repeatable.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        ASSERT_TRUE(view->PrepareRace("03-twenty_century"));
        const std::vector<int>& numbers = ShareData::loadedTrack->opponents;
        ASSERT_EQ(numbers.size(), 5u);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 5u);
        for (int n : numbers) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 24);
            seen.insert(n);
        }
    }
    // Both ends of the range come up.
    EXPECT_TRUE(seen.count(1) && seen.count(24));
    // This is the static overload that takes the number of names wanted, not the member that fills
    // the loaded track.
    EXPECT_TRUE(QuickRaceView::GenerateOpponents(0).empty());
}

TEST_F(QuickRaceViewTest, OpponentsNeedATrackAndACar) {
    engine::LogCapture log;
    // No track has been generated yet, so there is nothing to write opponents onto.
    EXPECT_FALSE(view->GenerateOpponents());
    ShareData::curPlayerCar = "NoSuchCar";
    ASSERT_TRUE(view->GenerateTrack("01-beginners"));
    EXPECT_FALSE(view->GenerateOpponents());
    EXPECT_TRUE(ShareData::loadedTrack->spawns.empty());
    // One error for each refused GenerateOpponents call; generating the track in between adds
    // none.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);

    // A car the player does not own is matched from the catalogue.
    ShareData::curPlayerCar = "Tractor";
    EXPECT_TRUE(view->GenerateOpponents());
    EXPECT_EQ(SpawnCars()[2], "Tractor");
}

}  // namespace
