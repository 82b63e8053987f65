// The prize wheel: its bank, the weighted draw, the landing angle and the claim, headless.
#include <map>

#include "EconomySceneFixture.h"
#include "data/CarSlot.h"
#include "data/Cup.h"
#include "data/ShareData.h"
#include "data/Track.h"
#include "data/Loader.h"
#include "engine/audio/AudioListener.h"
#include "menus/SpinWheel.h"
#include "menus/SpinWheelMenu.h"

using namespace econtest;
using velmora::SpinWheel;

namespace {

class SpinWheelTest : public EconomySceneTest {
protected:
    // Looked up afresh on each call, since loading a scene replaces its objects. The result is
    // null when the loaded scene has no wheel, which the tests assert before using it.
    SpinWheel* Wheel() {
        auto* go = engine::GameObject::Find("SpinWheel");
        return go != nullptr ? go->GetComponent<SpinWheel>() : nullptr;
    }
    velmora::SpinWheelMenu* Menu() {
        auto* go = engine::GameObject::Find("SpinWheel/Canvas/SpinWheelMenu");
        return go != nullptr ? go->GetComponent<velmora::SpinWheelMenu>() : nullptr;
    }
};

TEST_F(SpinWheelTest, BankOffersStartersFirstThenAwardCarsWithOwnedOnesAsTheirWorthInCoins) {
    Cup season;
    season.carsPrize = {EnumCar::Tractor, EnumCar::Cart};
    Save fresh;
    // A save without a car gets the three starters, and the season's award cars are left out even
    // though the season lists two.
    EXPECT_EQ(SpinWheel::PrizesBank(fresh, season), (std::vector<std::string>{"FormulaOne", "BugCar", "Handcart"}));

    OwnCar(1, "Tractor");
    auto owned = CarManager::Instance().FindPlayerCarSlotByCarName("Tractor");
    ASSERT_NE(owned, nullptr);
    struct Case {
        int price, chance;
        const char* prize;
    };
    // A coin prize is written as Coins_amount_weight. A negative price is worth ten times its
    // absolute value, so -150 becomes 1500, while 800 and 0 are taken as they are. A worth of 0
    // still keeps its slot on the wheel. Cart is not owned and stays a car in every case.
    for (const Case c : {Case{-150, 1, "Coins_1500_1"}, Case{800, 3, "Coins_800_3"}, Case{0, 2, "Coins_0_2"}}) {
        owned->price = c.price;
        owned->chance = c.chance;
        EXPECT_EQ(SpinWheel::PrizesBank(*GameSaver::GameSave(), season), (std::vector<std::string>{c.prize, "Cart"}))
            << "price " << c.price;
        EXPECT_EQ(SpinWheel::CoinAmount(c.prize), c.price < 0 ? -c.price * 10 : c.price);
    }
}

TEST_F(SpinWheelTest, DrawFollowsTheWeightsAndEqualPrizesShareTheFirstSlot) {
    std::map<int, int> won;
    const std::vector<std::string> weighted{"Coins_100_1", "Coins_200_3"};
    // The weights 1 and 3 make four tickets, so about 2500 draws should land on slot 0 and 7500 on
    // slot 1. The tolerance of 0.25 around the ratio 3 leaves room for the scatter of a random
    // draw.
    for (int i = 0; i < 10000; ++i) ++won[SpinWheel::DrawPrizeIndex(weighted)];
    EXPECT_NEAR(static_cast<double>(won[1]) / won[0], 3.0, 0.25);

    won.clear();
    // The drawn prize is found again by its text, so a draw of the second of two identical entries
    // also reports index 0.
    for (int i = 0; i < 200; ++i) ++won[SpinWheel::DrawPrizeIndex({"Coins_50_1", "Coins_50_1"})];
    EXPECT_EQ(won[0], 200);

    // No tickets at all: no outcome, so no slot to land on.
    EXPECT_EQ(SpinWheel::DrawPrizeIndex({"Coins_50_0"}), -1);
    EXPECT_EQ(SpinWheel::DrawPrizeIndex({}), -1);
}

TEST_F(SpinWheelTest, FirstStartSpinsToTheDrawnStarterWhateverTheStartAngleAndLeadsToTheTutorialRace) {
    velmora::SettingManager::instance().init();
    // Muted before the load, so the volume of 1 checked below can only come from the scene itself.
    engine::AudioListener::SetVolume(0.0f);
    Load("SpinWheel");
    SpinWheel* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->prizes, (std::vector<std::string>{"FormulaOne", "BugCar", "Handcart"}));
    EXPECT_EQ(wheel->anglePerItem, 120);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);  // the wheel is heard although nothing faded it in
    ASSERT_GE(wheel->itemNumber, 0);

    std::string won;
    wheel->OnWinPrize.Add([&](std::string prize) { won = prize; });
    // An arbitrary start angle that is no multiple of the 120 degrees per item; the spin has to
    // end on the drawn slot regardless of where the wheel stood.
    wheel->Wheel->SetLocalEulerAngles(engine::Vector3(0.0f, 77.0f, 0.0f));
    Menu()->StartButtonClick();
    ASSERT_TRUE(wheel->spinning);
    // The spin lasts randomTime turns of kTurnTime each; the extra 0.2 s lets the last frame
    // finish it and raise OnWinPrize.
    Seconds(wheel->randomTime * SpinWheel::kTurnTime + 0.2f);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(won, wheel->prizes[static_cast<size_t>(wheel->itemNumber)]);
    // Euler y reads back in 0..360: compare the end angle on the circle.
    const float end = wheel->Wheel->localEulerAngles().y;
    // The second argument is the offset within the slot, and the wheel may stop anywhere between
    // -0.25 and 0. Both limits are wrapped into one turn like the angle read back, and min and max
    // below put them in order whichever is larger.
    const float lo = std::fmod(SpinWheel::FinalAngle(120, -0.25f, wheel->itemNumber, wheel->randomTime), 360.0f);
    const float hi = std::fmod(SpinWheel::FinalAngle(120, 0.0f, wheel->itemNumber, wheel->randomTime), 360.0f);
    EXPECT_GE(end + 0.01f, std::min(lo, hi));
    EXPECT_LE(end - 0.01f, std::max(lo, hi));

    Menu()->ClaimButtonClick();
    EXPECT_EQ(GameSaver::GameSave()->car, won);
    EXPECT_NE(CarManager::Instance().FindPlayerCarSlotByCarName(won), nullptr);
    // Read from the file rather than from memory, so a claim that only changed the loaded save
    // would fail here.
    EXPECT_NE(datatest::ReadFile(SavePath()).find("\"car\":\"" + won + "\""), std::string::npos) << "written at once";
    Seconds(0.6f);
    EXPECT_TRUE(Active("SpinWheel/Confetti_L"));
    Seconds(3.0f + 1.2f);
    EXPECT_EQ(velmora::ShareData::gameMode, velmora::GameMode::Career);
    EXPECT_EQ(velmora::Loader::sceneName(), "01-tutorial");
}

TEST_F(SpinWheelTest, OwnedAwardCarPaysItsWorthIntoTheStoredWinnings) {
    OwnCar(2, "Tractor");
    // OwnCar(2) puts the career at season index 2, so the season whose award is pending is the one
    // before it, index 1.
    auto season = CompaingControl::Instance().GetCupByNum(0, 1);
    season->isWin = true;
    season->carsPrize = {EnumCar::Tractor};
    CarManager::Instance().FindPlayerCarSlotByCarName("Tractor")->price = -150;
    Load("SpinWheel");
    SpinWheel* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->prizes.size(), 1u);
    // Only the start is compared, because the weight at the end comes from the slot's own chance,
    // which this test does not set.
    EXPECT_EQ(wheel->prizes[0].rfind("Coins_1500_", 0), 0u);
    Menu()->StartButtonClick();
    Seconds(wheel->randomTime * SpinWheel::kTurnTime + 0.2f);
    // Set right before the claim to show that the prize is added to the stored winnings and does
    // not replace them: 20 + 1500 = 1520.
    velmora::SettingManager::data().winning = 20;
    Menu()->ClaimButtonClick();
    EXPECT_TRUE(season->IsAwardCarReceived);
    EXPECT_EQ(velmora::SettingManager::data().winning, 1520);
    // Flushed with the save, so a kill now loses nothing the save marks as paid.
    EXPECT_NE(engine::Preferences::GetString("data", "").find("\"winning\":1520"), std::string::npos);
    Seconds(5.0f);
    EXPECT_EQ(ActiveScene(), "Garage");
}

TEST_F(SpinWheelTest, WonSeasonWithoutAwardCarsSkipsTheWheelInsteadOfTrappingTheStartUp) {
    OwnCar(2);
    auto season = CompaingControl::Instance().GetCupByNum(0, 1);
    season->isWin = true;
    season->carsPrize.clear();
    Load("SpinWheel");
    SpinWheel* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    // With nothing to draw from there is no slot, so the index is -1 and the angle per item stays
    // 0 instead of being 360 divided by zero.
    EXPECT_EQ(wheel->itemNumber, -1);
    EXPECT_EQ(wheel->anglePerItem, 0);
    wheel->StartSpin();
    EXPECT_FALSE(wheel->spinning);
    Menu()->StartButtonClick();
    // The award is marked as received although nothing was paid. Without the mark, the first-scene
    // rule would find a won season with its car still open and send the player back to the wheel
    // on later starts.
    EXPECT_TRUE(season->IsAwardCarReceived);
    Seconds(1.2f);
    EXPECT_EQ(ActiveScene(), "Garage");
}

}  // namespace
