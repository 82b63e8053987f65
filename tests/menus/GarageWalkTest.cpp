// The garage as a player meets it, on the shipped scene: taps through the pointer path, then what the screen
// shows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuWalk.h"
#include "data/CarManager.h"
#include "data/CarSlot.h"
#include "data/SettingManager.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "data/Compaing.h"
#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "data/ShareData.h"
#include "data/Track.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/console/DebugConsole.h"
#include "engine/sdk/store/Store.h"
#include "engine/ui/BusyIndicator.h"
#include "engine/ui/Canvas.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/locale/LocaleManager.h"
#include "framework/locale/TextLocalizer.h"
#include "services/store/StoreKitDecorator.h"
#include "menus/AlertPanel.h"
#include "menus/BlinkTextAnimator.h"
#include "menus/GameCenterPanel.h"
#include "menus/GameModeCard.h"
#include "menus/LeaderboardPanel.h"
#include "menus/SocialContent.h"
#include "menus/TrackView.h"
#include "menus/UpgaragePointVis.h"

namespace menuwalk {
namespace {

// Both prefixes end in a slash, so a child's path can follow directly.
constexpr const char* kPanel = "Garage/GarageMenu/Panel/";
const std::string kPage = std::string(kPanel) + "ShowRoomPage/";
// The four stats that can be upgraded and have a bar of segments. Weight is shown as well but has
// no upgrade, so the layout test lists it separately.
const char* const kStats[] = {"Speed", "Acceleration", "Handling", "Robustness"};

// Acts through taps at screen positions, so a button that is hidden or covered counts as broken
// even when its handler works. Tests prepare the save with OwnCar, enter through EnterCareer or
// Load, press by path and read back labels, sprites and rectangles.
class GarageWalkTest : public MenuWalkTest {
protected:
    /// Into the garage on the career car, past the mode choice.
    void EnterCareer() {
        // ShareData is static and keeps the mode of an earlier test in the same process; with a
        // mode already chosen, the garage would not offer the card pressed below.
        velmora::ShareData::gameMode = velmora::GameMode::None;  // a fresh start of the game
        Load("Garage");
        ASSERT_EQ(ActiveScene(), "Garage");
        Seconds(1.0f);  // the fade-out and the top bar's first 0.65 s
        Press(std::string(kPanel) + "GameModePanel/CareerCard");
        Seconds(0.5f);
        // Confirms that the career was really entered. A failure leaves this helper but not the
        // test that called it.
        ASSERT_FALSE(Shown(std::string(kPanel) + "GameModePanel"));
    }
    void TapUpgradeWith(int coins);
    /// Drawn segments of a stat bar: shown, coloured and with a share of the bar.
    static int DrawnSegments(const std::string& stat) {
        // Counts what a player could see and not merely how many children exist. A segment must
        // carry both components, be active, have some opacity and be wider than 0.5 units, so a
        // bar whose segments collapsed to zero width counts as empty.
        engine::GameObject* bar = Object(kPage + "Stats/" + stat + "/Bar");
        int drawn = 0;
        for (engine::Transform* t : bar->transform()->children()) {
            auto* point = t->gameObject()->GetComponent<velmora::UpgaragePointVis>();
            auto* image = t->gameObject()->GetComponent<engine::Image>();
            // Objects being replaced stay children until their destruction is carried out, so
            // those pending are left out; otherwise old and new segments would be counted
            // together.
            if (point == nullptr || image == nullptr || !t->gameObject()->activeInHierarchy() ||
                t->gameObject()->isPendingDestroy())
                continue;
            if (image->color().a > 0 && engine::RectTransform::Of(t)->rect().width > 0.5f) ++drawn;
        }
        return drawn;
    }
};

// Opening the bank hides the car view, and closing it shows the view again. The same minimum of
// two segments per stat is asked before and after, so a bar that is not laid out again on return
// is caught.
TEST_F(GarageWalkTest, ClosingABankLeavesTheStatBarsDrawn) {
    OwnCar(0, "BugCar");
    EnterCareer();
    for (const char* stat : kStats) EXPECT_GE(DrawnSegments(stat), 2) << stat;
    Press(kPage + "CoinsButton");
    ASSERT_TRUE(Shown(std::string(kPanel) + "CoinsBankPanel"));
    Press(std::string(kPanel) + "CoinsBankPanel/CloseButton");
    // The bars get two frames to be rebuilt and laid out before they are counted again.
    Frames(2);
    ASSERT_TRUE(Shown(kPage + "Stats"));
    for (const char* stat : kStats) EXPECT_GE(DrawnSegments(stat), 2) << stat << " after the bank closed";
}

// One tap on the speed bar's button with `coins` in the wallet: the step is bought once, nothing more opens.
void GarageWalkTest::TapUpgradeWith(int coins) {
    // The car has to be owned before the player's slot can be looked up.
    OwnCar(0, "BugCar");
    auto slot = CarManager::Instance().FindPlayerCarSlotByCarName("BugCar");
    ASSERT_NE(slot, nullptr);
    const int price = slot->upgrades(CarUpgradeType::Speed)[0].price;
    // A positive price means the step costs coins, which the balance check below relies on.
    ASSERT_GT(price, 0);
    // A precondition for callers: with less money, the tap would rightly be refused and the checks
    // would mean nothing.
    ASSERT_GE(coins, price);
    velmora::SettingManager::data().setCoins(coins);
    EnterCareer();
    Press(kPage + "Stats/Speed/UpgradeButton");
    Frames(2);
    // The exact difference matters: if one tap were handled twice, the price of a second step
    // would be missing too, or the refusal panel would be open.
    EXPECT_EQ(velmora::SettingManager::data().coins(), coins - price);
    // The save is read again from disk, so the upgrade level checked is the stored one and not
    // just the one held in memory.
    GameSaver::LoadGame();
    ASSERT_FALSE(GameSaver::GameSave()->cars.empty());
    EXPECT_EQ(GameSaver::GameSave()->cars[0].speedUpgrade, 1);
    EXPECT_FALSE(Shown(std::string(kPanel) + "CoinsBankInsufficientFundsPanel")) << "the tap was taken twice";
    EXPECT_EQ(Plays("VehicleUpgrade"), 1);
}

// With money to spare, a tap handled twice would buy a second step, which would show in the
// balance, the saved level and the sound count.
TEST_F(GarageWalkTest, OneTapOnAnUpgradeBuysExactlyOneStep) { TapUpgradeWith(5000); }

TEST_F(GarageWalkTest, OneTapWithMoneyForOneStepBuysItWithoutARefusalAfter) {
    // With exactly the price in the wallet, a tap handled twice could not buy again but would open
    // the refusal panel. The price is read from the catalogue's slot, because the argument is
    // evaluated before TapUpgradeWith gives the player the car.
    TapUpgradeWith(CarManager::Instance().FindCarSlotByCarName("BugCar")->upgrades(CarUpgradeType::Speed)[0].price);
}

// Closing the settings must lead back to where they were opened from. As no mode is chosen yet,
// that is the mode choice and not the car view.
TEST_F(GarageWalkTest, EscapeInTheSettingsBeforeAModeIsChosenReturnsToTheModeChoice) {
    OwnCar(0, "BugCar");
    Load("Garage");
    Seconds(1.0f);
    Press(std::string(kPanel) + "TopBar/SettingsButton");
    ASSERT_TRUE(Shown(std::string(kPanel) + "SettingsPanel"));
    input.TapKey("escape");
    Frames(3);
    EXPECT_FALSE(Shown(std::string(kPanel) + "SettingsPanel"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "GameModePanel"));
    // Shows that the mode choice is not just visible again but still takes a tap and leads on to
    // the owned car.
    Press(std::string(kPanel) + "GameModePanel/CareerCard");
    Seconds(0.5f);
    EXPECT_EQ(TextOf(std::string(kPanel) + "TopBar/CarName"), cobrill::LocaleManager::getString("vehicle_BugCar", true));
}

// Two finished tracks are written into the save, a first and a third place, and the career page is
// then read row by row. Track i of the season is expected on row i.
TEST_F(GarageWalkTest, TheCareerListShowsEachTracksPictureAndItsMedalsInTheirColours) {
    OwnCar(0, "BugCar");
    auto save = GameSaver::GameSave();
    TrackSaver won;
    won.name = "01-tutorial";
    won.finishPosition = 1;
    TrackSaver third;
    third.name = "02-green_valley";
    third.finishPosition = 3;
    save->tracks = {won, third};
    // Progress at index 2 puts the player on the third track, beyond the two finished ones.
    save->progressTrack = 2;
    GameSaver::SaveGame(false);
    GameSaver::LoadGame();
    EnterCareer();
    Press(kPage + "RaceButton");
    Frames(3);  // the pictures load
    std::vector<velmora::TrackView*> rows;
    for (auto* row : Object(std::string(kPanel) + "CareerPage")->GetComponentsInChildren<velmora::TrackView>()) rows.push_back(row);
    // The medal checks read rows 0 and 1, and the list must also show a track that has not been
    // raced.
    ASSERT_GE(rows.size(), 3u);
    for (auto* row : rows) {
        engine::Image* thumb = row->thumbnail.get();
        ASSERT_TRUE(thumb->gameObject()->activeInHierarchy()) << row->track->name;
        // Fatal, because the sprite's name is read next.
        ASSERT_NE(thumb->sprite(), nullptr);
        EXPECT_EQ(thumb->sprite()->name(), row->track->thumbnail_image);
    }
    // A lit medal is drawn in plain white, which leaves its picture's colours unchanged; any other
    // tint counts as unlit.
    auto lit = [](engine::Image* medal) { return medal->color() == engine::Color::white; };
    // Gold: all three lit; third place: bronze only. Each medal is its own picture.
    EXPECT_TRUE(lit(rows[0]->gold.get()) && lit(rows[0]->silver.get()) && lit(rows[0]->bronze.get()));
    EXPECT_FALSE(lit(rows[1]->gold.get()) || lit(rows[1]->silver.get()));
    EXPECT_TRUE(lit(rows[1]->bronze.get()));
    // The tint alone would not notice one picture used three times, so each medal's sprite is
    // checked by name.
    EXPECT_EQ(rows[0]->gold->sprite()->name(), "MedalGold");
    EXPECT_EQ(rows[0]->silver->sprite()->name(), "MedalSilver");
    EXPECT_EQ(rows[0]->bronze->sprite()->name(), "MedalBronze");
}

// The scroll position runs from 1 at the top to 0 at the bottom, and the list opens at the top.
TEST_F(GarageWalkTest, TheMouseWheelScrollsTheTrackList) {
    OwnCar(0, "BugCar");
    EnterCareer();
    Press(kPage + "RaceButton");
    auto* scroll = Object(std::string(kPanel) + "CareerPage/Scroll View")->GetComponent<engine::ScrollRect>();
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
    // The wheel acts on what lies under the pointer, so the pointer is moved over the list first.
    input.MoveMouse(ScreenRect(std::string(kPanel) + "CareerPage/Scroll View").center());
    // A negative step moves the list down, so its position falls below 1.
    input.ScrollMouse({0, -3});
    Frames(2);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.99f);
    // Ten times the way back up: the list has to stop at its top instead of running past it.
    input.ScrollMouse({0, 30});
    Frames(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

// Measures readability as a contrast ratio between the letters and what is drawn behind them, so
// the tooltip may change its colours but not become hard to read.
TEST_F(GarageWalkTest, TheLockedQuickRaceTooltipStandsOutFromItsPlate) {
    OwnCar(0, "BugCar");
    Load("Garage");
    Seconds(1.0f);
    Press(std::string(kPanel) + "GameModePanel/QuickRaceCard");
    const std::string tip = std::string(kPanel) + "GameModePanel/ToolTip";
    ASSERT_TRUE(Shown(tip));
    auto* plate = Object(tip)->GetComponent<engine::Image>();
    auto* text = Object(tip + "/Text")->GetComponent<engine::Text>();
    // The plate's texture is read through this sprite, so a missing one has to stop the test here.
    ASSERT_NE(plate->sprite(), nullptr);
    // What the player sees behind the letters: the plate's middle, tinted with the plate's colour.
    const auto& picture = *plate->sprite()->texture();
    // The middle pixel stands for the plate behind the text, away from borders and rounded
    // corners. Its channels run from 0 to 255 and are brought to the 0 to 1 range of the tint
    // before the two are multiplied.
    const engine::Color32 middle = picture.GetPixel32(picture.width() / 2, picture.height() / 2);
    // The usual weights for relative luminance; they sum to 1, so white gives 1 and black gives 0.
    auto luminance = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
    const engine::Color tint = plate->color();
    const float behind = luminance(middle.r / 255.0f * tint.r, middle.g / 255.0f * tint.g, middle.b / 255.0f * tint.b);
    const engine::Color letters = text->color();
    const float front = luminance(letters.r, letters.g, letters.b);
    // White letters on a black plate would give 1.05 / 0.05 = 21, and equal tones give 1. The
    // letters are in the numerator, so they must be the lighter side: dark letters on a light
    // plate stay below 1 and fail.
    EXPECT_GT((front + 0.05f) / (behind + 0.05f), 4.5f) << "letters " << front << " on plate " << behind;
    EXPECT_FALSE(text->text().empty());
}

// CoveredBy answers with what lies over an object, and an empty answer means that a tap reaches
// it. The test walks through the mode choice, the quick race page and the career page and asks
// this of the controls on each.
TEST_F(GarageWalkTest, TheUpgradeHintNeverCoversWhatThePlayerTaps) {
    OwnCar(0, "BugCar");
    // Set before Load: a finished first race is what brings up the hint and also unlocks the quick
    // race card used below.
    velmora::SettingManager::data().tutorialRaceFinish = true;
    Load("Garage");
    Seconds(2.0f);
    const std::string toast = std::string(kPanel) + "TutorialToast";
    ASSERT_TRUE(Shown(toast)) << "the hint shows after the first race";
    EXPECT_EQ(CoveredBy(std::string(kPanel) + "GameModePanel/CareerCard"), "");
    Press(std::string(kPanel) + "GameModePanel/QuickRaceCard");
    Seconds(0.5f);
    Press(kPage + "RaceButton");
    const std::string page = std::string(kPanel) + "QuickRacePage/";
    for (const char* part : {"StartButton", "NextButton", "PrevButton", "QuickRaceList/CarouselList/Item_0"})
        EXPECT_EQ(CoveredBy(page + part), "") << part;
    // Back to the car view, and back again to the mode choice (the top bar takes a tap per 0.65 s).
    Press(std::string(kPanel) + "TopBar/BackButton");
    // 0.7 s is just over the 0.65 s the top bar needs between two taps; a sooner one would be
    // ignored and the mode choice would not appear.
    Seconds(0.7f);
    Press(std::string(kPanel) + "TopBar/BackButton");
    Press(std::string(kPanel) + "GameModePanel/CareerCard");
    Seconds(0.5f);
    Press(kPage + "RaceButton");
    // The visible window of the list. A row whose centre lies outside it cannot be tapped at
    // present, so whatever covers it there does not matter.
    const engine::Rect list = ScreenRect(std::string(kPanel) + "CareerPage/Scroll View");
    for (auto* row : Object(std::string(kPanel) + "CareerPage")->GetComponentsInChildren<velmora::TrackView>()) {
        if (!list.Contains(ScreenRect(row->gameObject()).center())) continue;  // scrolled out of view
        EXPECT_EQ(CoveredBy(row->gameObject()), "") << row->track->name;
    }
}

// Going back from the first season leads to the leaderboard. Without a login it must offer just
// the connect page, with the podium and competitor parts hidden and the connect button free to
// tap.
TEST_F(GarageWalkTest, TheLeaderboardOfAPlayerNotLoggedInShowsOnlyTheConnectPage) {
    OwnCar(0, "BugCar");
    EnterCareer();
    Press(kPage + "RaceButton");
    Seconds(0.3f);
    Press(std::string(kPanel) + "CareerPage/PrevButton");
    const std::string board = std::string(kPanel) + "CareerPage/LeaderboardPanel/";
    ASSERT_TRUE(Shown(board + "ConnectPanel"));
    EXPECT_FALSE(Shown(board + "WinnerPanel"));
    EXPECT_FALSE(Shown(board + "CompetitorPanel"));
    EXPECT_EQ(CoveredBy(board + "ConnectPanel/ConnectButton"), "");
}

// Compares screen rectangles of neighbouring parts, first for the owned car and then for one still
// to be bought, because the buy button appears only with the latter.
TEST_F(GarageWalkTest, LabelsAndButtonsOfTheCarViewKeepApart) {
    OwnCar(0, "BugCar");
    EnterCareer();
    const std::string bar = std::string(kPanel) + "TopBar/";
    EXPECT_FALSE(Overlap(ScreenRect(bar + "CarName"), ScreenRect(bar + "BeadsButton")));
    EXPECT_FALSE(Overlap(ScreenRect(bar + "CarName"), ScreenRect(bar + "BackButton")));
    for (const char* stat : {"Speed", "Acceleration", "Handling", "Robustness", "Weight"}) {
        EXPECT_FALSE(Overlap(ScreenRect(kPage + "PrevButton"), ScreenRect(kPage + "Stats/" + stat))) << stat;
        EXPECT_FALSE(Overlap(ScreenRect(kPage + "ModeBadge"), ScreenRect(kPage + "Stats/" + stat))) << stat;
    }
    Seconds(0.3f);
    // The wait before this step keeps the tap clear of the ones made on the way in.
    Press(kPage + "NextButton");  // a car not owned: the buy button with its price
    ASSERT_TRUE(Shown(kPage + "BuyButton"));
    EXPECT_FALSE(Overlap(ScreenRect(kPage + "BuyButton/Label"), ScreenRect(kPage + "BuyButton/Price")));
    EXPECT_FALSE(Overlap(ScreenRect(kPage + "BuyButton/Label"), ScreenRect(kPage + "BuyButton/CoinsIcon")));
    // The car stands between the browse buttons, over its turntable.
    EXPECT_TRUE(Shown("Garage/CarPlatform/Turntable"));
    // Passes from three children on, so the platform's turntable alone is not taken for a car.
    EXPECT_GT(Object("Garage/CarPlatform")->transform()->childCount(), 2) << "the car model is on the stand";
}

// The first half looks at widgets on pages that are still closed, so it checks how the scene is
// wired; the second half walks to a locked season and checks a picture that is loaded on demand.
TEST_F(GarageWalkTest, ThePagesShowTheirPicturesAndHoldTheirParts) {
    OwnCar(0, "BugCar");
    Load("Garage");
    engine::GameObject* garage = Object("Garage");
    // Pictures where the pages show pictures.
    for (const char* path : {"GameModePanel/CareerCard/Picture", "GameModePanel/QuickRaceCard/Picture",
                             "BeadsBankPanel/Items/BeadPack_1/Picture", "CoinsBankPanel/Items/CoinPack_2/Picture",
                             "CoinsBankPanel/Content/AdsButton/Picture", "TopBar/CoinsButton/Mark"})
        EXPECT_NE(Object(std::string(kPanel) + path)->GetComponent<engine::Image>()->sprite(), nullptr) << path;
    auto* board = Object(std::string(kPanel) + "CareerPage/LeaderboardPanel")->GetComponent<velmora::LeaderboardPanel>();
    EXPECT_NE(board->defaultAvatar, nullptr) << "the podium's empty places would be white squares";
    // The pages and widgets the scene places.
    EXPECT_NE(garage->GetComponentInChildren<velmora::SocialContent>(true), nullptr);
    EXPECT_NE(garage->GetComponentInChildren<velmora::GameCenterPanel>(true), nullptr);
    EXPECT_NE(garage->GetComponentInChildren<velmora::AlertPanel>(true), nullptr);
    EXPECT_NE(garage->GetComponentInChildren<velmora::GameModeCard>(true), nullptr);
    // The locked season's page shows its season's picture.
    EnterCareer();
    Press(kPage + "RaceButton");
    // Two steps from the first season reach the third, which is locked for this save, and its
    // picture is season_3.
    for (int i = 0; i < 2; ++i) {
        Seconds(0.3f);
        Press(std::string(kPanel) + "CareerPage/NextButton");
    }
    const std::string lock = std::string(kPanel) + "CareerPage/SeasonLockPanel/";
    ASSERT_TRUE(Shown(lock + "Default"));
    Frames(2);  // the picture loads
    ASSERT_TRUE(Shown(lock + "Background"));
    EXPECT_EQ(Object(lock + "Background")->GetComponent<engine::Image>()->sprite()->name(), "season_3");
}

// Samples the label's opacity on 150 frames, or 2.5 s. A label that stands still has the same
// lowest and highest value and so fails at least one of the two limits.
TEST_F(GarageWalkTest, TheWheelsHintBlinks) {
    velmora::SettingManager::instance().init();
    Load("SpinWheel");
    auto* hint = Object("SpinWheel")->GetComponentInChildren<velmora::BlinkTextAnimator>(true);
    ASSERT_NE(hint, nullptr);
    auto* text = hint->gameObject()->GetComponent<engine::Text>();
    // Started at opposite ends, so the first sample can replace either and the limits come from
    // what was really seen.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        lo = std::min(lo, text->color().a);
        hi = std::max(hi, text->color().a);
    }
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.9f);
}

// Every label of the garage, the wheel and the daily scenes, in each of the seven languages, at the size the
// screen draws it: whole words only, nothing cut off.
TEST_F(GarageWalkTest, EveryLabelFitsItsBoxInEveryLanguage) {
    // A car is owned so that the garage opens normally. Three groups of text are then tried in
    // each language: labels with a localizer, titles set by the panels, and texts the pages
    // compose themselves.
    OwnCar(0, "BugCar");
    // These are the exact identifiers the locale manager is compared with below, so their uneven
    // spelling has to stay as it is.
    const char* const locales[] = {"_en-en", "_zh-cn", "_fr-fr", "_de-de", "ja-jp", "_ru-ru", "_uk"};
    // Puts a text into the real label, lays it out in that label's own box and font, and restores
    // the old text. Two things can go wrong: a word broken across lines, or text that does not fit
    // and is cut.
    auto check = [](engine::Text* text, const std::string& value, const std::string& where) {
        const std::string saved = text->text();
        text->SetText(value);
        engine::Canvas* canvas = text->GetComponentInParent<engine::Canvas>(true);
        // Laying out at the canvas's scale gives the glyph sizes the screen uses; rounding at
        // another scale could make a tight label fit or fail. Without a canvas the scale is 1.
        const float ppu = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
        const auto laid = text->Generate(ppu);
        text->SetText(saved);
        EXPECT_FALSE(laid.wordCut) << where << ": \"" << value << "\" splits a word";
        EXPECT_FALSE(laid.truncated) << where << ": \"" << value << "\" is cut off";
    };
    for (const char* locale : locales) {
        SCOPED_TRACE(locale);
        // Set before the scenes load, so that they come up in this language.
        velmora::SettingManager::data().locale = locale;
        for (const char* scene : {"Garage", "SpinWheel", "DailyBonus", "DailyAlert"}) {
            Load(scene);
            // Without this check, a locale that was not accepted would let the whole round pass in
            // some other language.
            ASSERT_EQ(cobrill::LocaleManager::locale(), locale);
            // Walks from each root with inactive objects included, so labels on closed pages are
            // measured too.
            for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
                for (auto* localizer : root->GetComponentsInChildren<cobrill::TextLocalizer>(true)) {
                    auto* text = localizer->gameObject()->GetComponent<engine::Text>();
                    // A localizer may sit on an object without a Text, and then there is nothing
                    // to measure.
                    if (text == nullptr) continue;
                    std::string value = cobrill::LocaleManager::getString(localizer->LocaleKey, true);
                    // Placeholders are filled before measuring, as the player never sees them.
                    // Each is three characters long, so "{0} / {1}" becomes "88 / 88".
                    for (const char* place : {"{0}", "{1}"})
                        if (auto at = value.find(place); at != std::string::npos) value.replace(at, 3, "88");
                    check(text, value, std::string(scene) + ": " + PathOf(localizer->transform()));
                }
        }
        // The title line carries what the panels and the car view put there.
        Load("Garage");
        // One label shows many different titles, so its box has to hold the longest of them; the
        // keys are the panels' titles, the season names and the name of each car in the catalogue.
        auto* title = Object(std::string(kPanel) + "TopBar/CarName")->GetComponent<engine::Text>();
        std::vector<std::string> titles = {"game_mode_label", "bank_label", "bank_gratitude_label", "settings_label",
                                           "share_label", "bank_beads_insufficient_funds_label",
                                           "bank_coins_insufficient_funds_label", "01-beginners", "02-derby",
                                           "03-twenty_century", "04-winter_olympics", "05-paris_dakar"};
        for (const auto& car : CarManager::Instance().allCarsSlots) titles.push_back("vehicle_" + car->prefabName);
        for (const auto& key : titles) check(title, cobrill::LocaleManager::getString(key, true), "title " + key);
        // Texts the pages write themselves, with the keys they write.
        const std::pair<const char*, std::vector<const char*>> written[] = {
            {"ChargePanel/LabelText", {"charge_charged", "charge_uncharged"}},
            {"ChargePanel/DelayText", {"charge_next"}},
            {"CoinsBankPanel/Content/Text", {"bank_coins_ads"}},
            {"CoinsBankConfirmationPanel/Content/PurchaseText", {"bank_coins_confirmation"}},
            {"BeadsBankGratitudePanel/Content/PurchaseText", {"bank_beads_purchase", "bank_beads_balance"}},
            {"CoinsBankGratitudePanel/Content/PurchaseText", {"bank_coins_purchase", "bank_coins_balance"}},
            {"CareerPage/SeasonLockPanel/Default/TopMessage", {"season_need_cups"}},
            {"CareerPage/SeasonLockPanel/Default/Advice", {"season_earn_cups_label"}},
            {"CareerPage/SeasonLockPanel/Default/Lock", {"season_unlock_label"}},
            {"GameModePanel/ToolTip/Text", {"game_mode_quick_locked"}},
        };
        // These labels get their text from code, so the localizer pass cannot find what they will
        // show. Each key is tried in the box of the label that displays it.
        for (const auto& [path, keys] : written) {
            auto* text = Object(std::string(kPanel) + path)->GetComponent<engine::Text>();
            for (const char* key : keys) {
                std::string value = cobrill::LocaleManager::getString(key, true);
                // Filled with "8,888" instead of the shorter "88" above, since these texts carry
                // amounts such as prices and balances.
                for (const char* place : {"{0}", "{1}"})
                    if (auto at = value.find(place); at != std::string::npos) value.replace(at, 3, "8,888");
                check(text, value, std::string(path) + " " + key);
            }
        }
        // Season and track names on the track list.
        auto* season = Object(std::string(kPanel) + "CareerPage/Title")->GetComponent<engine::Text>();
        // Seasons share the page's single title label, so each name in the campaign is tried in
        // it.
        for (const auto& cup : CompaingControl::Instance().GetCompaingByNum(0)->cups)
            check(season, cobrill::LocaleManager::getString(cup->name, true), "season " + cup->name);
    }
}

// The console is static while the garage's entries come and go with the scene. The test therefore
// checks the entries once, loads the garage a second time and checks that the switches were
// replaced and not doubled.
TEST_F(GarageWalkTest, TheDebugConsoleHoldsTheGaragesActionsAndTheOverlaySwitches) {
    // Clears entries left by earlier tests, so what is listed below was registered by this garage.
    engine::sdk::DebugConsole::Reset();
    OwnCar(0, "BugCar");
    Load("Garage");
    const auto actions = engine::sdk::DebugConsole::actionNames();
    for (const char* name : {"Show InterstitialAds", "Show RewardedAds", "Add Charge", "Add 1k Coins", "Add 1k Beads",
                             "Open Next Level", "Open Next Season", "Send Score", "Reset Progress"})
        EXPECT_NE(std::find(actions.begin(), actions.end(), name), actions.end()) << name;
    const auto variables = engine::sdk::DebugConsole::variableNames();
    for (const char* name : {"FPS", "Stats"})
        EXPECT_NE(std::find(variables.begin(), variables.end(), name), variables.end()) << name;
    // The overlays are in the scene, off until their switch goes on.
    EXPECT_FALSE(Shown("DebugCanvas/FPSDisplay"));
    // The overlay is checked without a frame in between, so the switch has to act at once.
    engine::sdk::DebugConsole::SetValue("FPS", true);
    EXPECT_TRUE(Shown("DebugCanvas/FPSDisplay"));
    engine::sdk::DebugConsole::SetValue("FPS", false);
    // A second visit of the garage brings no second set of switches.
    Load("Garage");
    // Counts across all loaded scenes, because an object kept alive over a scene change would sit
    // outside the active one. Those already marked for destruction do not count.
    int live = 0;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "ConsoleVariables" && !root->isPendingDestroy()) ++live;
    EXPECT_EQ(live, 1);
    // After the reload the switch must reach the overlay of the new scene, not the one that went
    // away with the old.
    engine::sdk::DebugConsole::SetValue("FPS", true);
    EXPECT_TRUE(Shown("DebugCanvas/FPSDisplay"));
    // Leaves no entries behind that point into this test's scene.
    engine::sdk::DebugConsole::Reset();
}

// A deferred purchase is neither completed nor refused, so the spinner must end, nothing may be
// credited, and another pack must still be buyable. The same wait is played twice, with two
// different packs.
TEST_F(GarageWalkTest, ADeferredBeadPurchaseEndsTheSpinnerAndLeavesTheOtherPacksForSale) {
    // Both settings are made before the store is reset, so that the store starts with the deferred
    // answer and the delay.
    engine::InstallSettings::Set("store.purchase", "deferred");
    engine::InstallSettings::Set("store.delay", "1");
    engine::sdk::Store::Reset();
    OwnCar(0, "BugCar");
    EnterCareer();
    // The wrapper lives for the process while the store stand-in is new in every test: start it again.
    velmora::StoreKitDecorator::instance().initialize();
    // Moves the store's own clock just past its delay, to 1.01 s for a delay of 1, and then runs
    // one frame so that the garage can react to the answer.
    auto settle = [this] {
        engine::sdk::Store::Advance(engine::sdk::Store::script().delay + 0.01f);
        Frames(1);
    };
    // Lets the answer to initialize arrive before the bank is opened and a pack is tapped.
    settle();
    Press(std::string(kPanel) + "TopBar/BeadsButton");
    const std::string bank = std::string(kPanel) + "BeadsBankPanel/";
    ASSERT_TRUE(Shown(bank + "Items/BeadPack_1"));
    Press(bank + "Items/BeadPack_1");
    ASSERT_TRUE(engine::BusyIndicator::isShowing());
    // While the store decides, taps reach nothing: the bank stays open.
    input.MoveMouse(ScreenRect(bank + "CloseButton").center());
    input.PressMouse();
    Frames(1);
    input.ReleaseMouse();
    Frames(1);
    EXPECT_TRUE(Shown(std::string(kPanel) + "BeadsBankPanel"));
    settle();
    EXPECT_FALSE(engine::BusyIndicator::isShowing()) << "the spinner stays after the store put the purchase on hold";
    // Read after the first purchase went on hold, so the last comparison shows that the second one
    // adds nothing either.
    const int beads = velmora::SettingManager::data().beads();
    Press(bank + "Items/BeadPack_2");
    EXPECT_TRUE(engine::BusyIndicator::isShowing()) << "no other pack can be bought";
    settle();
    EXPECT_FALSE(engine::BusyIndicator::isShowing());
    EXPECT_EQ(velmora::SettingManager::data().beads(), beads) << "nothing is credited for a purchase on hold";
    engine::sdk::Store::Reset();
    // Drops the two store settings made at the top, which would otherwise steer purchases in later
    // tests.
    engine::InstallSettings::Reload();
}

}  // namespace
}  // namespace menuwalk
