/*
 * Checks how CarManager turns a cars.json catalogue into its slot list, and how it then picks
 * neighbouring cars, builds opponents and restores the garage. A list of CarSpec is rendered to
 * JSON, written into a content folder of its own and loaded into the manager, so the expected
 * numbers come from the specs here and not from the shipped catalogue. The broken-file test goes
 * round the Load helper, since it needs no valid list. The manager is a singleton which the
 * fixture resets before each test.
 */
#include <algorithm>
#include <random>

#include "DataTestSupport.h"
#include "data/EnumCar.h"

using namespace datatest;

namespace {

// The ladders give the number of rungs for handling, acceleration, speed and robustness, in that
// order.
struct CarSpec {
    std::string name;
    bool hidden = false;
    std::vector<int> ladders = {3, 3, 3, 3};
};

std::string Catalogue(const std::vector<CarSpec>& cars) {
    std::string text = "{\"carsSlots\":[";
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const auto& c = cars[i];
        text += i ? "," : "";
        // The four base values differ, so that a mixed-up stat shows in the sums the tests check:
        // handling starts at 0.1 and robustness at 0.4.
        text += "{\"name\":\"" + c.name + "\",\"prefabName\":\"" + c.name + "\",\"hidden\":" +
                (c.hidden ? "true" : "false") + ",\"initialHandling\":0.1,\"initialAcceleration\":0.2," +
                "\"initialSpeed\":0.3,\"initialRobustness\":0.4";
        // The key order has to match CarSpec::ladders, because the index l picks from both.
        const char* keys[] = {"handlingUpgrades", "accelerationUpgrades", "speedUpgrades", "robustnessUpgrades"};
        for (int l = 0; l < 4; ++l) {
            text += std::string(",\"") + keys[l] + "\":[";
            // Each rung adds 0.05 and costs 100 more than the one before: three rungs cost 100,
            // 200 and 300. A count of 0 leaves an empty array.
            for (int r = 0; r < c.ladders[static_cast<std::size_t>(l)]; ++r)
                text += std::string(r ? "," : "") + "{\"points\":0.05,\"price\":" + std::to_string(100 * (r + 1)) + "}";
            text += "]";
        }
        text += "}";
    }
    return text + "]}";
}

// The specs come in enum order, so cars[i] is the car with enum index i. The tests rely on this
// when they hide, erase or change a car by number.
std::vector<CarSpec> AllCars() {
    std::vector<CarSpec> cars;
    for (auto name : kEnumCarNames) cars.push_back({std::string(name)});
    return cars;
}

class CarCatalogueTest : public DataTest {
protected:
    CarManager& Load(const std::vector<CarSpec>& cars) {
        UseContent("cars.json", Catalogue(cars));
        // The content root has to be switched first, as this call reads the catalogue from the
        // current root.
        CarManager::Instance().LoadCarsBase();
        return CarManager::Instance();
    }
};

}  // namespace

TEST_F(CarCatalogueTest, EntriesLandInEnumOrderWhateverTheirOrderInTheFile) {
    auto cars = AllCars();
    // The fixed seed gives the same order on each run with the same standard library.
    std::shuffle(cars.begin(), cars.end(), std::mt19937(3));
    CarManager& m = Load(cars);
    ASSERT_EQ(m.allCarsSlots.size(), 25u);
    EXPECT_EQ(m.allCarsSlots[4]->name, "Tractor");
    for (int i = 0; i < kEnumCarCount; ++i)
        EXPECT_EQ(m.allCarsSlots[static_cast<std::size_t>(i)]->name, kEnumCarNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(CarCatalogueTest, MissingDuplicateAndUnknownCarsAreWarnedAboutAndSkipped) {
    auto cars = AllCars();
    // Slot 5 has to stay in the list as null. Closing the gap would shift the later cars away from
    // their enum indexes.
    cars.erase(cars.begin() + 5);  // Buggy
    // One rung per ladder instead of three tells the two Tractor entries apart.
    cars.push_back({"Tractor", false, {1, 1, 1, 1}});
    cars.push_back({"Spaceship"});
    CarManager& m = Load(cars);

    ASSERT_EQ(m.allCarsSlots.size(), 25u);
    EXPECT_EQ(m.allCarsSlots[5], nullptr);
    EXPECT_EQ(m.allCarsSlots[4]->handlingUpgrades.size(), 1u);  // the last one wins
    EXPECT_TRUE(log.contains("'Buggy' is missing", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("'Tractor' is listed twice", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("unknown car 'Spaceship'", engine::LogLevel::Warning));
    // The null slot 5 lies between these two cars, so both directions have to step over it without
    // reading it.
    EXPECT_EQ(m.NextSlot(*m.allCarsSlots[4])->name, "Wrecker");
    EXPECT_EQ(m.PrevSlot(*m.allCarsSlots[6])->name, "Tractor");
    EXPECT_EQ(m.GetBetterCar("Tractor"), "Wrecker");
    EXPECT_EQ(m.FindCarSlotByCarName("Buggy"), nullptr);
    EXPECT_EQ(m.CreateAICarSlot("Buggy", 0.5f), nullptr);
}

TEST_F(CarCatalogueTest, AMissingOrBrokenCatalogueGivesNoCars) {
    // An empty text is written under another file name, so that this round's folder holds no
    // cars.json at all.
    for (const char* text : {"", "{\"carsSlots\":[{\"name\":3}]}"}) {
        // Each round gets its own set-up and tear-down on top of the ones the test framework runs
        // around the body, so both have to bear being run twice in a row.
        SetUp();
        UseContent(*text ? "cars.json" : "other.json", text);
        CarManager::Instance().LoadCarsBase();
        EXPECT_FALSE(CarManager::Instance().isLoaded());
        EXPECT_TRUE(log.contains("No Cars file found", engine::LogLevel::Warning));
        EXPECT_EQ(CarManager::Instance().FindCarSlotByCarName("Buggy"), nullptr);
        log.clear();
        TearDown();
    }
}

TEST_F(CarCatalogueTest, TheCarouselWrapsAndTheOpponentPicksStopAtTheEnds) {
    auto cars = AllCars();
    cars[0].hidden = true;   // FormulaOne
    cars[24].hidden = true;  // Truck1
    CarManager& m = Load(cars);
    // These slots are not the manager's own objects, so their position has to be found by name.
    // With both ends hidden, BugCar is the first car shown and MinimumCar the last, and a name not
    // in the list starts from outside either end.
    CarSlot first("BugCar"), last("MinimumCar"), absent("Nothing");

    EXPECT_EQ(m.NextSlot(last)->name, "BugCar");
    EXPECT_EQ(m.PrevSlot(first)->name, "MinimumCar");
    EXPECT_EQ(m.NextSlot(absent)->name, "BugCar");
    EXPECT_EQ(m.PrevSlot(absent)->name, "MinimumCar");

    struct Pick {
        const char* name;
        const char* better;
        const char* worse;
    };
    // Unlike the carousel, these picks don't wrap: at an end the name passed in comes back. The
    // unknown name gets FormulaOne as its worse car even though that car is hidden.
    for (const auto& p : {Pick{"MinimumCar", "MinimumCar", "MaximumCar"}, Pick{"BugCar", "Handcart", "BugCar"},
                          Pick{"Truck1", "Truck1", "MinimumCar"}, Pick{"Nothing", "BugCar", "FormulaOne"}}) {
        EXPECT_EQ(m.GetBetterCar(p.name), p.better) << p.name;
        EXPECT_EQ(m.GetWorseCar(p.name), p.worse) << p.name;
    }

    auto owned = CarSlot::Clone(*m.FindCarSlotByCarName("Handcart"));
    m.AddPlayerCar(owned);
    // The comparison is by pointer: once the player owns a Handcart, the carousel hands out that
    // copy and not the catalogue's slot.
    EXPECT_EQ(m.NextSlot(first), owned);
}

TEST_F(CarCatalogueTest, ScansEndWhenEveryCarIsHidden) {
    auto cars = AllCars();
    for (auto& c : cars) c.hidden = true;
    CarManager& m = Load(cars);
    // No car qualifies here, so a scan that only stopped at a visible car would run for ever. It
    // has to give up and return the car it began with.
    CarSlot cart("Cart");
    EXPECT_EQ(m.NextSlot(cart)->name, "Cart");
    EXPECT_EQ(m.PrevSlot(cart)->name, "Cart");
    EXPECT_EQ(m.GetBetterCar("Cart"), "Cart");
    EXPECT_EQ(m.GetWorseCar("Cart"), "Cart");
}

TEST_F(CarCatalogueTest, AnOpponentCarTakesTheLevelOfEachLadderRoundedDown) {
    auto cars = AllCars();
    // At level 0.5 the ladders give 2, 2, 2.5 and 1.5 rungs, which round down to 2, 2, 2 and 1.
    cars[5].ladders = {4, 4, 5, 3};
    CarManager& m = Load(cars);
    auto ai = m.CreateAICarSlot("Buggy", 0.5f);
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->curHandlingUpgardePoint, 2);
    EXPECT_EQ(ai->curAccelerationUpgardePoint, 2);
    EXPECT_EQ(ai->curSpeedUpgradePoint, 2);
    EXPECT_EQ(ai->curRobustnessUpgradePoint, 1);
    EXPECT_FLOAT_EQ(ai->curHandling, 0.1f + 0.05f + 0.05f);
    EXPECT_FLOAT_EQ(ai->curRobustness, 0.4f + 0.05f);
    EXPECT_FALSE(ai->isMaxSpeed);
    EXPECT_TRUE(m.CreateAICarSlot("Buggy", 1.0f)->isMaxSpeed);
    // Opponents are built on a copy, so the rungs they hold must not turn up as bought in the
    // catalogue.
    EXPECT_FALSE(m.FindCarSlotByCarName("Buggy")->handlingUpgrades[0].bought);
}

TEST_F(CarCatalogueTest, SavedCarsRebuildTheGarageWithUnknownCarsSkippedAndCountsClamped) {
    CarManager& m = Load(AllCars());
    // The numbers are rungs owned for handling, acceleration, speed and robustness. The ladders
    // have three rungs, so the 9 is cut to 3.
    m.SetSaveData({{"Cart", 3, 1, 0, 9}, {"Rocket", 1, 1, 1, 1}});

    ASSERT_EQ(m.playerCarsSlots.size(), 1u);
    auto cart = m.playerCarsSlots[0];
    EXPECT_TRUE(cart->bought);
    EXPECT_TRUE(cart->isMaxHandling);
    EXPECT_FALSE(cart->isMaxAcceleration);
    EXPECT_EQ(cart->curRobustnessUpgradePoint, 3);
    EXPECT_TRUE(cart->handlingUpgrades[2].bought);
    EXPECT_FALSE(cart->accelerationUpgrades[1].bought);
    // The base of 0.2 plus one owned rung of 0.05.
    EXPECT_FLOAT_EQ(cart->curAcceleration, 0.25f);
    EXPECT_TRUE(log.contains("'Rocket' is not in the catalogue", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("Robustness upgrade 9 clamped to 3", engine::LogLevel::Warning));
    EXPECT_NE(cart, m.FindCarSlotByCarName("Cart"));

    // Handling already stands at 3 of 3, so this upgrade must change nothing, while the
    // acceleration one below goes from 1 to 2.
    CarManager::AddUpgrade(CarUpgradeType::Handling, *cart);
    EXPECT_EQ(cart->curHandlingUpgardePoint, 3);
    CarManager::AddUpgrade(CarUpgradeType::Acceleration, *cart);
    EXPECT_EQ(cart->curAccelerationUpgardePoint, 2);
    EXPECT_TRUE(cart->accelerationUpgrades[1].purchase);
    EXPECT_FLOAT_EQ(cart->curAcceleration, 0.25f);  // recomputed only when the race spawns it
    EXPECT_FALSE(CarSlot::Clone(*cart)->accelerationUpgrades[1].purchase);
}

TEST_F(CarCatalogueTest, UnlockingACarOpensItAndAddsItToTheGarage) {
    auto cars = AllCars();
    cars[18].hidden = true;
    CarManager& m = Load(cars);
    m.UnlockCar("TrojanHorse");
    auto horse = m.FindCarSlotByCarName("TrojanHorse");
    EXPECT_FALSE(horse->locked);
    EXPECT_FALSE(horse->hidden);
    // The unlocked car in the garage is the catalogue's own slot, whereas a car restored from a
    // save is a separate object.
    EXPECT_EQ(m.FindPlayerCarSlotByCarName("TrojanHorse"), horse);
    // Four ladders of three rungs each.
    EXPECT_EQ(horse->GetUpgradeSteps(), 12);
}
