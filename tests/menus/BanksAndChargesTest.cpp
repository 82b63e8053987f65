// The garage's battery panel and banks driven headless in the shipped garage scene.
#include "EconomySceneFixture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Formatter.h"
#include "engine/platform/InstallSettings.h"
#include "engine/ui/BusyIndicator.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/ColorUtils.h"
#include "engine/sdk/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/BankGratitudePanel.h"
#include "menus/BankItemRenderer.h"
#include "race/screens/Battery.h"
#include "menus/BeadsBankPanel.h"
#include "menus/ChargePanel.h"
#include "menus/CoinsBankConfirmationPanel.h"
#include "menus/CoinsBankPanel.h"
#include "menus/Showroom.h"
#include "menus/TopBar.h"
#include "services/store/StoreKitDecorator.h"

using namespace econtest;
using namespace velmora;

namespace {

// Full scene path for the Text() lookups. Child() does not use it, because it starts from the
// menu's own transform with a path relative to that.
constexpr const char* kPanels = "Garage/GarageMenu/Panel/";

class BanksAndChargesTest : public EconomySceneTest {
protected:
    // The car has to be in the save before the garage loads, and the store is reset before
    // anything in the scene can talk to it. The final assertion stops a test early if the showroom
    // did not come up.
    void SetUp() override {
        EconomySceneTest::SetUp();
        engine::sdk::Store::Reset();
        OwnCar();
        Load("Garage");
        ASSERT_NE(Showroom::live(), nullptr);
    }
    void TearDown() override {
        engine::sdk::Store::Reset();
        EconomySceneTest::TearDown();
    }
    static ShowroomMenu* Menu() { return Showroom::current()->showroomMenu(); }
    static ChargePanel* Charge() { return dynamic_cast<ChargePanel*>(Menu()->chargePanel()); }
    static std::string Title() { return Text(std::string(kPanels) + "TopBar/CarName"); }
    /// Panels start inactive, so their children are found from the menu rather than by a scene-wide search.
    static engine::GameObject* Child(const std::string& path) {
        engine::Transform* t = Menu()->transform()->Find("Panel/" + path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    template <class T>
    static T* Tile(const std::string& bank, const std::string& id) {
        auto* go = Child(bank + "/Items/" + id);
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& path) {
        auto* go = Child(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // Moves the store's time just past its scripted answer delay; the extra 0.01 s keeps the
    // answer from landing exactly on the boundary.
    static void SettleStore() { engine::sdk::Store::Advance(engine::sdk::Store::script().delay + 0.01f); }
    /// The wrapper lives for the process while the store stand-in is new in every test: start it again.
    static void StartStore() {
        // Initialisation is answered after the store's delay like a purchase, so the wrapper
        // counts as initialised only once the store has settled.
        StoreKitDecorator::instance().initialize();
        SettleStore();
    }
};

TEST_F(BanksAndChargesTest, ChargePanelShowsEmptyAndFullBatteries) {
    ChargePanel* panel = Charge();
    ASSERT_NE(panel, nullptr);
    struct Case {
        int charge;
        bool refill, countdown;
        const char* label;
    };
    for (const Case c : {Case{0, true, true, "charge_uncharged"}, Case{10, false, false, "charge_charged"}}) {
        SettingManager::data().charge = c.charge;
        // Charges come back with the time elapsed since this date. Starting it at the present
        // moment keeps the charge at the value the case has just set.
        SettingManager::instance().setChargeDateTime(engine::Clock::NowUtcSeconds());
        panel->open();
        Frames(2);
        // Eleven images for ten cells: the loop compares indexes 1 to 10, so that index i stands
        // for charge i, and leaves index 0 out.
        ASSERT_EQ(panel->_progressImages.size(), 11u);
        for (size_t i = 1; i <= 10; ++i) {
            // Cells up to the current charge take the colour belonging to that charge, the rest
            // the dim one. At charge 10 all ten are lit; at 0 all are dim, apart from the pulsing
            // first cell, which is skipped because its colour depends on the moment.
            const engine::Color expected = static_cast<int>(i) <= c.charge ? ChargePanel::CellColor(c.charge) : ChargePanel::DimCellColor();
            if (c.charge == 0 && i == 1) continue;  // the first cell pulses
            EXPECT_EQ(panel->_progressImages[i]->color(), expected) << "cell " << i;
        }
        EXPECT_EQ(Text(std::string(kPanels) + "ChargePanel/LabelText"), cobrill::LocaleManager::getString(c.label, true));
        EXPECT_EQ(panel->_chargeFullButton->GetComponent<engine::Button>()->interactable(), c.refill);
        EXPECT_EQ(Shown("ChargePanel/DelayText"), c.countdown);
        // While the panel is open the top bar's car name gives way to the charge label, filled
        // with the current charge and the maximum, for instance 0 and 10.
        EXPECT_EQ(Title(), engine::Formatter::Format(cobrill::LocaleManager::getString("charge_label", true), c.charge, 10));
        panel->close();
    }
    // The widget reaches hue 120 at ten charges, the panel's cells only 108.
    float h, s, v;
    const engine::Color widget = Battery::ChargeColor(10), cells = ChargePanel::CellColor(10);
    cobrill::ColorUtils::RGBtoHSV(widget.r, widget.g, widget.b, h, s, v);
    // Accepts a hue given either as a fraction or in degrees: a value up to 1 is multiplied by
    // 360, so one third becomes 120, and a larger one is taken as it is.
    EXPECT_NEAR(h * (h <= 1.0f ? 360.0f : 1.0f), 120.0f, 0.5f);
    cobrill::ColorUtils::RGBtoHSV(cells.r, cells.g, cells.b, h, s, v);
    EXPECT_NEAR(h * (h <= 1.0f ? 360.0f : 1.0f), 108.0f, 0.5f);
}

TEST_F(BanksAndChargesTest, ChargesComeBackOnTheClockAndTheCountdownReadsMinutesAndSeconds) {
    const std::int64_t start = engine::Clock::NowUtcSeconds();
    SettingManager::data().charge = 3;
    SettingManager::instance().setChargeDateTime(start);
    // 730 seconds after the start hold two full periods of 360 seconds with 10 left over, so the
    // charge rises from 3 to 5 and the remainder earns nothing yet.
    engine::Clock::SetNowOverride(start + 2 * 360 + 10);
    EXPECT_LE(SettingManager::instance().chargeInvalidate(), 0);
    EXPECT_EQ(SettingManager::data().charge, 5);
    auto* battery = engine::GameObject::Create("Battery")->AddComponent<Battery>();
    battery->setCharge(5);
    EXPECT_EQ(battery->_chargeText.get(), nullptr);  // a bare widget has no texts and refreshes without them
    // The delay is split into whole minutes and remaining seconds: 360 gives 6 and 0, while 359
    // gives 5 and 59.
    EXPECT_EQ(Battery::DelayText(360), engine::Formatter::Format(cobrill::LocaleManager::getString("charge_next_delay", true), 6, 0));
    EXPECT_EQ(Battery::DelayText(359), engine::Formatter::Format(cobrill::LocaleManager::getString("charge_next_delay", true), 5, 59));
}

TEST_F(BanksAndChargesTest, RefillSpendsExactlyFifteenBeadsOrSendsThePlayerToTheBeadsBank) {
    ChargePanel* panel = Charge();
    SettingManager::data().charge = 2;
    // One bead short of the price: the click leaves the charge at 2, closes this panel and opens
    // the beads bank in its place.
    SettingManager::data().setBeads(14);
    panel->open();
    panel->chargeFullButtonClick();
    EXPECT_EQ(SettingManager::data().charge, 2);
    EXPECT_TRUE(Menu()->beadsBankPanel()->isOpened());
    EXPECT_FALSE(panel->isOpened());
    Menu()->beadsBankPanel()->close();

    // Exactly the price must be enough. The button is green before the click and red after it,
    // when the beads are at 0 and the battery is full.
    SettingManager::data().setBeads(15);
    panel->open();
    EXPECT_EQ(panel->_chargeFullButton->GetComponent<engine::Image>()->color(), panel->_chargeFullButton->greenButtonColor);
    panel->chargeFullButtonClick();
    EXPECT_EQ(SettingManager::data().beads(), 0);
    EXPECT_EQ(SettingManager::data().charge, 10);
    EXPECT_EQ(panel->_chargeFullButton->GetComponent<engine::Image>()->color(), panel->_chargeFullButton->redButtonColor);
}

TEST_F(BanksAndChargesTest, RewardedChargeIsClampedAtTenAndAMissingAdLeavesEverythingAsItWas) {
    ChargePanel* panel = Charge();
    SettingManager::data().charge = 10;
    panel->open();
    // Calls the completion handler directly, so the reward can be tested without an ad. At ten
    // charges a granted reward must not push the value to eleven.
    panel->onAdsComplete(true);
    EXPECT_EQ(SettingManager::data().charge, 10);
    panel->onAdsComplete(false);
    EXPECT_EQ(SettingManager::data().charge, 10);

    // The desktop build loads no ads: the delayed step finds none and gives nothing.
    SettingManager::data().charge = 4;
    panel->chargePointButtonClick();
    panel->chargePointButtonClick();  // pending: ignored
    EXPECT_TRUE(panel->IsInvoking("adsStartInvoker"));
    // Longer than the delay of the pending step: IsInvoking is true before the wait and false
    // after it, which shows that the step ran and still left the charge at 4.
    Seconds(0.6f);
    EXPECT_FALSE(panel->IsInvoking("adsStartInvoker"));
    EXPECT_EQ(SettingManager::data().charge, 4);
}

TEST_F(BanksAndChargesTest, CoinPackNeedsItsBeadsAtTheTapAndOkPaysForIt) {
    auto* bank = dynamic_cast<CoinsBankPanel*>(Menu()->coinsBankPanel());
    ASSERT_NE(bank, nullptr);
    auto* pack = Tile<BankItemRenderer>("CoinsBankPanel", "CoinPack_2");
    ASSERT_NE(pack, nullptr);
    SettingManager::data().setCoins(100);

    // One bead below the price. The funds are checked at the tap, so the bank closes for the
    // insufficient funds panel and no confirmation is reached.
    SettingManager::data().setBeads(pack->price - 1);
    bank->open();
    bank->itemClick(pack);
    EXPECT_FALSE(bank->isOpened());
    EXPECT_TRUE(Menu()->beadsBankInsufficientFundsPanel()->isOpened());
    Menu()->beadsBankInsufficientFundsPanel()->close();

    // With exactly the price in hand the tap leads to the confirmation, which must show the tapped
    // pack and hide the others, such as CoinPack_3.
    SettingManager::data().setBeads(pack->price);
    bank->open();
    bank->itemClick(pack);
    auto* confirm = dynamic_cast<CoinsBankConfirmationPanel*>(Menu()->coinsBankConfirmationPanel());
    ASSERT_TRUE(confirm->isOpened());
    EXPECT_TRUE(Shown("CoinsBankConfirmationPanel/Content/Items/CoinPack_2"));
    EXPECT_FALSE(Shown("CoinsBankConfirmationPanel/Content/Items/CoinPack_3"));
    // OK is the step that pays: the beads drop to 0, the pack's amount is added to the 100 coins
    // set at the start, and the thanks panel shows the same pack.
    confirm->okButtonClick();
    EXPECT_EQ(SettingManager::data().beads(), 0);
    EXPECT_EQ(SettingManager::data().coins(), 100 + pack->amount);
    EXPECT_TRUE(Menu()->coinsBankGratitudePanel()->isOpened());
    EXPECT_TRUE(Shown("CoinsBankGratitudePanel/Content/Items/CoinPack_2"));
}

TEST_F(BanksAndChargesTest, FreeCoinsAndTheBurstGrowWithTheSeasonsAndThePack) {
    auto* bank = dynamic_cast<CoinsBankPanel*>(Menu()->coinsBankPanel());
    EXPECT_EQ(CoinsBankPanel::AdsReward(), 30);
    // The reward follows the season in the save: 30 coins at progressCup 0 and 90 at 2, which fits
    // 30 times the season plus one.
    GameSaver::GameSave()->progressCup = 2;
    EXPECT_EQ(CoinsBankPanel::AdsReward(), 90);
    bank->open();
    EXPECT_EQ(Text(std::string(kPanels) + "CoinsBankPanel/Content/Text"),
              engine::Formatter::Format(cobrill::LocaleManager::getString("bank_coins_ads", true), 90));
    // The balance is read just before the reward, so the check holds whatever number of coins the
    // save started with.
    const int before = SettingManager::data().coins();
    bank->onAdsComplete(true);
    EXPECT_EQ(SettingManager::data().coins(), before + 90);
    EXPECT_TRUE(Menu()->coinsBankGratitudePanel()->isOpened());

    auto* thanks = dynamic_cast<BankGratitudePanel*>(Menu()->coinsBankGratitudePanel());
    // The burst rate has both a floor and a ceiling: amounts 0 and 1 give 32, while 100 and 5000
    // both give 128.
    for (auto [amount, rate] : {std::pair{1, 32.0f}, {100, 128.0f}, {5000, 128.0f}, {0, 32.0f}})
        EXPECT_FLOAT_EQ(thanks->emissionRate(amount), rate) << amount;
}

TEST_F(BanksAndChargesTest, BeadPurchaseIsCreditedEvenAfterTheBankClosedAndAFailureCreditsNothing) {
    StartStore();
    StoreKitDecorator& store = StoreKitDecorator::instance();
    ASSERT_TRUE(store.isInitialized());
    auto* bank = dynamic_cast<BeadsBankPanel*>(Menu()->beadsBankPanel());
    auto* pack = Tile<BankItemRenderer>("BeadsBankPanel", "BeadPack_2");
    ASSERT_NE(pack, nullptr);
    SettingManager::data().setBeads(5);
    bank->open();
    bank->itemClick(pack);
    EXPECT_TRUE(engine::BusyIndicator::isShowing());
    // Closes the bank while the purchase is still pending. The answer arrives in the next
    // SettleStore and must still credit the beads, open the thanks panel and leave nothing
    // unclaimed.
    bank->close();
    SettleStore();
    EXPECT_FALSE(engine::BusyIndicator::isShowing());
    EXPECT_EQ(SettingManager::data().beads(), 5 + pack->amount);
    EXPECT_TRUE(Menu()->beadsBankGratitudePanel()->isOpened());
    EXPECT_TRUE(store.unclaimedPurchases().empty());
    Menu()->beadsBankGratitudePanel()->close();

    // The setting is in place before the store is reset and the wrapper started again, so the
    // second purchase runs against a store that answers with a failure.
    engine::InstallSettings::Set("store.purchase", "failed");
    engine::sdk::Store::Reset();
    StartStore();
    bank->open();
    bank->itemClick(pack);
    SettleStore();
    engine::InstallSettings::Reload();
    // The balance still holds just the first pack's beads, and the bank stays open because there
    // is nothing to thank for.
    EXPECT_EQ(SettingManager::data().beads(), 5 + pack->amount);
    EXPECT_TRUE(bank->isOpened());
}

TEST_F(BanksAndChargesTest, PurchaseNobodyCreditedIsCreditedOnceWhenTheBankOpens) {
    StartStore();
    StoreKitDecorator& store = StoreKitDecorator::instance();
    store.purchase("BeadPack_1", 100);  // nobody listens: the store keeps it unclaimed
    SettleStore();
    ASSERT_EQ(store.unclaimedPurchases(), std::vector<std::string>{"BeadPack_1"});
    auto* bank = dynamic_cast<BeadsBankPanel*>(Menu()->beadsBankPanel());
    const int amount = Tile<BankItemRenderer>("BeadsBankPanel", "BeadPack_1")->amount;
    // Starting from zero makes the balance after opening equal to the credited amount alone.
    SettingManager::data().setBeads(0);
    bank->open();
    EXPECT_EQ(SettingManager::data().beads(), amount);
    EXPECT_TRUE(store.unclaimedPurchases().empty());
    EXPECT_EQ(engine::sdk::Store::confirmations(), std::vector<std::string>{"BeadPack_1"});
    // Opening a second time must not credit again: the first opening claimed the purchase and
    // confirmed it to the store once.
    bank->close();
    bank->open();
    EXPECT_EQ(SettingManager::data().beads(), amount);
}

}  // namespace
