// The prize wheel, the daily bonus and the retire dialog's battery as a player meets them on the shipped
// scenes: taps through the pointer path, then what the screen shows.
#include <algorithm>
#include <cmath>
#include <string>

#include "MenuWalk.h"
#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "data/SettingManager.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Canvas.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"
#include "race/screens/Battery.h"
#include "menus/CoinsPrizeControl.h"
#include "menus/DailyBonusBabbleMenu.h"
#include "menus/SpinWheel.h"
#include "race/vehicles/DestructibleVehicle.h"

namespace menuwalk {
namespace {

using velmora::SpinWheel;

// Ends in a slash so a child's path can be appended directly, while kBubble names the object
// itself and needs a leading slash before a child, as in kBubble + "/Content/Text".
constexpr const char* kMenu = "SpinWheel/Canvas/SpinWheelMenu/";
constexpr const char* kBubble = "SpinWheel/Canvas/SpinWheelMenu/Bubble/DailyBonusBabbleMenu";

// Tests arrange the save, load a scene, let time pass and then read the wheel's fields next to
// what is drawn. The wheel's prizes, slots and pegs share one index, and itemNumber picks the
// winner by that same index.
class EconomyWalkTest : public MenuWalkTest {
protected:
    // Looked up anew on each call, so the result belongs to the scene loaded at that moment. The
    // lookup is dereferenced at once, so the SpinWheel scene has to be loaded first.
    static SpinWheel* Wheel() { return Object("SpinWheel")->GetComponent<SpinWheel>(); }
    /// Spins with the Start button and waits until the wheel has stopped and the bubble has settled.
    void SpinToTheEnd() {
        Seconds(1.0f);  // the fade and the prizes' arrival
        Press(std::string(kMenu) + "Navigation/StartButton");
        ASSERT_TRUE(Wheel()->spinning);
        Seconds(Wheel()->randomTime * SpinWheel::kTurnTime + 2.0f);
        ASSERT_FALSE(Wheel()->spinning);
    }
};

// No car is owned here, because settings are started without OwnCar, and the wheel answers with
// three car prizes. The test follows one index from prize to slot to peg and finally to the name
// in the bubble.
TEST_F(EconomyWalkTest, TheFirstWheelShowsACarOnEverySlotAndTheBubbleNamesTheCarWon) {
    velmora::SettingManager::instance().init();
    Load("SpinWheel");
    Seconds(2.5f);  // the three starters arrive one after another
    SpinWheel* wheel = Wheel();
    // Fatal, because the loops below use prize indices to reach into slots.
    ASSERT_EQ(wheel->prizes.size(), 3u);
    for (size_t i = 0; i < wheel->prizes.size(); ++i) {
        engine::Transform* slot = wheel->slots[i].get();
        ASSERT_TRUE(slot->gameObject()->activeInHierarchy()) << i;
        // Has to hold before GetChild(0) is used on the next step, so an empty slot is reported by
        // its number.
        ASSERT_GE(slot->childCount(), 1) << "slot " << i << " is empty";
        auto* body = slot->GetChild(0)->gameObject()->GetComponentInChildren<DestructibleVehicle>();
        ASSERT_NE(body, nullptr) << "slot " << i;
        EXPECT_GT(body->maxHealth(), 0);
        // An instantiated copy carries its template's name plus "(Clone)", so this ties the model
        // on slot i to prize i and catches cars that are all present but in the wrong order.
        EXPECT_EQ(slot->GetChild(0)->gameObject()->name(), wheel->prizes[i] + "(Clone)");
    }
    // A peg pin for each prize, where the arrow knocks against it.
    for (size_t i = 0; i < wheel->pegs.size(); ++i)
        EXPECT_EQ(wheel->pegs[i]->gameObject()->activeSelf(), i < wheel->prizes.size()) << i;

    // Keeps the largest angle seen over the whole spin. The arrow can be back at its resting
    // rotation when the wheel stops, so one reading at the end could miss the knocks.
    float deflection = 0.0f;
    Press(std::string(kMenu) + "Navigation/StartButton");
    // Taken after the press, so the later comparison counts the clicks heard while the wheel turns
    // and not earlier ones.
    const int clicks = Plays("ArrowClick");
    // Steps one frame at a time until the wheel clears its flag. If the press had not started a
    // spin, the body would not run, deflection would stay 0 and the 5 degree check below would
    // fail.
    while (wheel->spinning) {
        Frames(1);
        deflection = std::max(deflection, engine::Quaternion::Angle(wheel->Arrow->rotation(), wheel->def_arrowRot));
    }
    EXPECT_GT(deflection, 5.0f) << "the arrow never touched a peg";
    EXPECT_GT(Plays("ArrowClick"), clicks);
    Seconds(2.0f);
    ASSERT_TRUE(Shown(kBubble)) << "the bubble never opened";
    // The expected car comes from the wheel's own result, so the test holds whichever of the three
    // prizes the spin lands on.
    const std::string won = wheel->prizes[static_cast<size_t>(wheel->itemNumber)];
    EXPECT_EQ(TextOf(std::string(kBubble) + "/Content/Text"), cobrill::LocaleManager::getString("vehicle_" + won, true));
    const engine::Vector3 size = Object(kBubble)->transform()->localScale();
    // An active object can still be scaled to nothing, so the scale is checked as well: anything
    // from 0.021 to 0.029 counts as open.
    EXPECT_NEAR(size.x, 0.025f, 0.004f) << "the bubble is not open to its size";
    EXPECT_GT(ScreenRect(std::string(kBubble) + "/Content").width, 100.0f);
    EXPECT_TRUE(Shown(std::string(kMenu) + "Navigation/ClaimButton"));
}

// The season's prize list names Tractor, which the save already owns, and Cart, which it does not.
// The owned car is expected to turn into a coin prize on slot 0, while Cart stays a car on slot 1.
TEST_F(EconomyWalkTest, ACoinPrizeSitsOnItsSlotAndItsBubbleShowsTheAmount) {
    OwnCar(2, "Tractor");
    auto season = CompaingControl::Instance().GetCupByNum(0, 1);
    // The won season and its prize list have to be in place before the scene loads, since the
    // wheel's prizes are read soon after.
    season->isWin = true;
    season->carsPrize = {EnumCar::Tractor, EnumCar::Cart};
    Load("SpinWheel");
    Seconds(2.0f);
    SpinWheel* wheel = Wheel();
    ASSERT_EQ(wheel->prizes.size(), 2u);
    // Establishes that prize 0 is coins before the slot's child is asked for a CoinsPrizeControl,
    // which a car model would not have.
    ASSERT_TRUE(SpinWheel::IsCoinPrize(wheel->prizes[0]));
    engine::Transform* slot = wheel->slots[0].get();
    ASSERT_GE(slot->childCount(), 1);
    engine::GameObject* coins = slot->GetChild(0)->gameObject();
    auto* control = coins->GetComponent<velmora::CoinsPrizeControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_LT(engine::Vector3::Distance(coins->transform()->position(), slot->position()), 0.01f) << "not on its slot";
    // Needed beside the slot check: if the slots themselves collapsed onto the hub, the coins
    // would still be within 0.01 of their slot, but not more than 3 units from the wheel's centre.
    EXPECT_GT(engine::Vector3::Distance(coins->transform()->position(), wheel->Wheel->position()), 3.0f) << "on the hub";
    // Both sides start from the same prize entry, so the amount held by the coin object cannot
    // drift from the amount the wheel would award.
    EXPECT_EQ(control->CoinsCount(), SpinWheel::CoinAmount(wheel->prizes[0]));
    // The car prize beside it stands on the other slot.
    ASSERT_GE(wheel->slots[1]->childCount(), 1);
    EXPECT_NE(wheel->slots[1]->GetChild(0)->gameObject()->GetComponentInChildren<DestructibleVehicle>(), nullptr);
}

TEST_F(EconomyWalkTest, TheDailyBonusBubbleOpensWithTheAmountWon) {
    OwnCar();
    Load("DailyBonus");
    Seconds(1.0f);
    const std::string menu = "DailyBonus/DailyBonusMenu/";
    Press(menu + "Navigation/BonusButton");
    Seconds(3.5f);  // the box shrinks, shakes and bursts; the bubble opens a second later
    // The amount is not known in advance, so it is read from the settings after the box has opened
    // and becomes the expected value for the bubble's text.
    const int winning = velmora::SettingManager::data().winning;
    ASSERT_GT(winning, 0);
    // Passing true includes inactive objects, so a bubble that exists but never opened fails on
    // the activity check below instead of looking like a missing component.
    auto* bubble = Object("DailyBonus")->GetComponentInChildren<velmora::DailyBonusBabbleMenu>(true);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->gameObject()->activeInHierarchy());
    EXPECT_NEAR(bubble->transform()->localScale().x, 0.025f, 0.004f);
    auto* text = bubble->transform()->Find("Content/Text")->gameObject()->GetComponent<engine::Text>();
    // Compared in formatted form, because the label shows the number as NumberFormatter writes it
    // and not as bare digits.
    EXPECT_EQ(text->text(), cobrill::NumberFormatter::format(static_cast<std::int64_t>(winning)));
    EXPECT_TRUE(Shown(menu + "Navigation/NextButton"));
}

// Runs without a race: the pause panel's template is instantiated under a canvas built by hand,
// then its charge page is forced open and the battery's picture, count and countdown are read.
TEST_F(EconomyWalkTest, TheRetireDialogShowsTheBatteryWithTheCharge) {
    velmora::SettingManager::instance().init();
    velmora::SettingManager::data().charge = 0;
    // The last charge was just used: nothing has come back yet.
    velmora::SettingManager::instance().setChargeDateTime(engine::Clock::NowUtcSeconds());
    auto tmpl = engine::Resources::Load<engine::GameObject>("templates/RaceScreens/PausePanel");
    ASSERT_NE(tmpl, nullptr);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* pause = engine::Object::Instantiate(tmpl.get(), canvas->transform());
    engine::Transform* icon = pause->transform()->Find("RetireConfirmation/Charge/Icon");
    ASSERT_NE(icon, nullptr);
    auto* battery = icon->gameObject()->GetComponent<velmora::Battery>();
    ASSERT_NE(battery, nullptr) << "the retire dialog shows a plain picture, not the battery";
    // The pages may be activated only after this frame, because the panel hides them when it
    // starts and would undo an earlier activation.
    Frames(1);  // the pause panel starts with its pages hidden
    // The retire dialog as it opens with no charge left: its charge page shown.
    for (engine::Transform* t = icon; t != nullptr; t = t->parent()) t->gameObject()->SetActive(true);
    // Gives the battery, which has just become active, frames in which to write its state before
    // it is read.
    Frames(2);
    auto* state = icon->Find("BatteryState")->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(state->sprite(), nullptr);
    EXPECT_EQ(icon->Find("ChargeText")->gameObject()->GetComponent<engine::Text>()->text(), "0/10");
    // Compares channels instead of an exact colour, so the shade may change as long as red
    // outweighs green.
    EXPECT_GT(state->color().r, state->color().g) << "an empty battery is red";
    EXPECT_TRUE(icon->Find("DelayText")->gameObject()->activeSelf()) << "the countdown to the next charge";
}

}  // namespace
}  // namespace menuwalk
