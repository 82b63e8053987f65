// The shipped garage scene driven headless: the frame, the game-mode choice, the car view and the career list.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/Loader.h"
#include "data/Player.h"
#include "data/RegisterDataComponents.h"
#include "data/Save.h"
#include "data/SoundPlayer.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsContent.h"
#include "engine/sdk/gameservices/GameServices.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "engine/platform/Json.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "engine/platform/Application.h"
#include "framework/locale/LocaleManager.h"
#include "race/RaceContent.h"
#include "menus/FacebookView.h"
#include "menus/GameModePanel.h"
#include "menus/Garage.h"
#include "menus/GarageView.h"
#include "devtools/DevtoolsContent.h"
#include "menus/MenusContent.h"
#include "menus/Showroom.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "menus/TrackListView.h"
#include "menus/TrackView.h"
#include "race/ai/AIContent.h"
#include "race/flow/VelmoraContent.h"
#include "race/screens/RaceScreensContent.h"
#include "race/vehicles/VehicleContent.h"
#include "services/ServicesContent.h"
#include "services/gameservices/SocialAchievements.h"
#include "services/gameservices/SocialDecorator.h"
#include "track/TrackComponents.h"

using namespace datatest;
using namespace velmora;

namespace {

// The fixed step for all ticks here, so waits translate into exact frame counts and timings repeat
// from run to run.
constexpr float kFrame = 1.0f / 60.0f;

// Drives the garage mostly through its components' own methods instead of screen taps. The usual
// order is OwnFirstCar, changes to the settings, Load, ChooseCareer, and then the page under test.
// State is read from three places: the components, the labels in the scene and the static
// ShareData that a race would start from.
class GarageSceneTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        velmora::RaceContent::Register();
        MenusContent::Register();
        // The garage holds the debug console's components too, as the game ships it.
        velmora::DevtoolsContent::Register();
        // As a module of the engine, the scripted input takes part in each Tick, so a key set
        // between ticks is seen by the next one.
        world.AddModule(&input);
    }
    void TearDown() override {
        // The social network's state is static and would otherwise carry over into the next test.
        engine::sdk::SocialNetwork::Reset();
        DataTest::TearDown();
    }

    /// A save whose career car is an owned FormulaOne, with the player at (season, track).
    void OwnFirstCar(int season = 0, int track = 0) {
        // A first start deletes the save file: start the settings before writing one.
        SettingManager::instance().init();
        // The slot in save->cars makes the car owned, while save->car makes it the career's
        // current one. Both are set so that the garage opens on a car that can race.
        auto save = GameSaver::GameSave();
        save->car = "FormulaOne";
        CarSlotSaver car;
        car.name = "FormulaOne";
        save->cars.push_back(car);
        save->progressCup = season;
        save->progressTrack = track;
        GameSaver::SaveGame(false);
        // Reading the file back makes the state in memory the one a fresh start would get from
        // disk.
        GameSaver::LoadGame();
    }

    void Load() {
        engine::SceneManager::LoadScene("Garage");
        // Two ticks let the scene's objects start before Showroom::live() is consulted. A failed
        // ASSERT here returns from Load alone, and the test goes on.
        Frames(2);
        ASSERT_NE(Showroom::live(), nullptr) << "the garage scene did not load";
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    // Rounds to the nearest whole frame: 0.5 s gives 30 ticks and 7.1 s gives 426. Without the
    // half, a float just under a whole number would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    static ShowroomMenu* Menu() { return Showroom::current()->showroomMenu(); }
    static std::string Text(const char* path) {
        auto* go = engine::GameObject::Find(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text() : "<none>";
    }
    static bool Active(const char* path) {
        // A hidden object is not found at all, so false covers both hidden and absent, and a
        // mistyped path also passes an EXPECT_FALSE. Where possible, pair it with a check that the
        // same path was once active.
        auto* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    int Plays(const std::string& id) const {
        int n = 0;
        // Counts the play calls recorded by the null audio backend, matching on the clip's id, so
        // sounds can be tested without a device.
        for (auto& c : engine::AudioSystem::nullBackend()->calls("play")) n += c.source == id ? 1 : 0;
        return n;
    }
    // Calls the card's handler directly and then waits 18 frames, which is 0.3 s and so longer
    // than the 0.25 s in which a second press is dropped.
    void ChooseCareer() {
        Menu()->gameMode()->itemClick("Career");
        Seconds(0.3f);
    }

    // Declared before world: members are destroyed in reverse order, so the engine goes first and
    // never holds a dead input module.
    engine::ScriptedInput input;
    engine::Engine world;
};

constexpr const char* kCoins = "Garage/GarageMenu/Panel/TopBar/CoinsButton/Text";

// The wallet and its label are checked apart. The stored balance jumps from 300 to 420 as the
// garage loads, while the label still reads 300 and climbs only after the fade.
TEST_F(GarageSceneTest, WinningsAreCreditedOnCreationAndCountUpAfterTheFade) {
    OwnFirstCar();
    // Set after OwnFirstCar, which starts the settings, and before Load, which pays the winnings
    // out.
    SettingManager::data().setCoins(300);
    SettingManager::data().winning = 120;
    Load();
    // In the wallet at once, and cleared in the same step, so a quit now cannot pay twice.
    EXPECT_EQ(SettingManager::data().coins(), 420);
    EXPECT_EQ(SettingManager::data().winning, 0);
    EXPECT_EQ(Text(kCoins), "300");
    Seconds(1.0f);  // the scene's fade-out ends
    // Waited apart from the fade, since the count starts only when the fade has ended; together
    // the two waits cover 5.1 s.
    Seconds(4.1f);
    EXPECT_EQ(Text(kCoins), "420");
    // One sound for the whole rise, not one for each step of the counter.
    EXPECT_EQ(Plays("CurrencyAdd"), 1);
}

// The earlier session is imitated by filling the game services and the preferences before the
// garage loads. After loading, the decorator must have taken both over without a new sign-in.
TEST_F(GarageSceneTest, ASignInRememberedFromAnEarlierSessionLoadsTheBestsAndTheProgress) {
    // An earlier session signed in, reached half of an achievement and a medal-table best of 40.
    engine::sdk::GameServices::Reset();
    // Has to precede Load, because the garage looks for a remembered sign-in while it starts.
    engine::sdk::GameServices::SetSignedIn(true);
    engine::sdk::GameServices::ReportAchievementProgress(SocialAchievements::achievement_collector, 50.0, nullptr);
    engine::Preferences::SetInt("social.scoreTop", 40);
    OwnFirstCar();
    Load();
    Frames(5);
    SocialDecorator& social = SocialDecorator::instance();
    EXPECT_TRUE(social.hasSignedInThisRun());
    EXPECT_EQ(social.scoreTop(), 40);
    // Fatal, because at() on the next step throws when the key is missing.
    ASSERT_EQ(social.achievementProgress().count(SocialAchievements::achievement_collector), 1u);
    EXPECT_EQ(social.achievementProgress().at(SocialAchievements::achievement_collector), 50.0);

    // The number sent so far is the baseline. Comparing totals shows that the lower score caused
    // no message, whatever was sent during loading.
    const auto sentBefore = engine::sdk::GameServices::sent().size();
    social.reportTopScore(30);  // below the stored best: nothing goes out, nothing is stored
    Frames(2);
    EXPECT_EQ(engine::sdk::GameServices::sent().size(), sentBefore);
    EXPECT_EQ(engine::Preferences::GetInt("social.scoreTop"), 40);
    // The services are static, and this fixture's own TearDown resets just the social network, so
    // the test clears them itself.
    engine::sdk::GameServices::Reset();
}

// The file is damaged after the garage has loaded and is read again when the career is chosen.
// Four results are expected: the damaged text kept byte for byte beside the save, an error in the
// log, a readable save in its place, and the mode change still completed.
TEST_F(GarageSceneTest, AnUnreadableSaveIsSetAsideWhenTheGarageLoadsIt) {
    OwnFirstCar();
    Load();
    // The JSON stops where the car's name should follow, so the parser meets the end of the text
    // inside an object.
    WriteFile(SavePath(), "{\"version\":\"1.1\",\"cars\":[{\"name\":");
    ChooseCareer();
    EXPECT_EQ(ReadFile(SavePath() + ".bad"), "{\"version\":\"1.1\",\"cars\":[{\"name\":");
    EXPECT_TRUE(log.contains("Game wasn't loaded: ", engine::LogLevel::Error));
    // Parsing the file as a Save shows that the damaged text was replaced on disk and not merely
    // ignored in memory.
    EXPECT_NO_THROW(engine::Json::FromJson<Save>(ReadFile(SavePath())));
    EXPECT_EQ(ShareData::gameMode, GameMode::Career);
    EXPECT_FALSE(log.contains("Exception in ChangeGameMode"));
}

// With no race finished, the quick race card answers with a tooltip and leaves the mode at None;
// the career card then works as usual. The back button tells the two states apart, as it is hidden
// during the mode choice and shown in the car view.
TEST_F(GarageSceneTest, FirstVisitOffersTheModesAndQuickRaceWaitsForTheFirstRace) {
    OwnFirstCar();
    Load();
    EXPECT_TRUE(Active("Garage/GarageMenu/Panel/GameModePanel"));
    EXPECT_FALSE(Active("Garage/GarageMenu/Panel/TopBar/BackButton"));
    EXPECT_TRUE(Active("Garage/GarageMenu/Panel/TopBar/SettingsButton"));

    Menu()->gameMode()->itemClick("QuickRace");
    Seconds(0.5f);
    EXPECT_EQ(ShareData::gameMode, GameMode::None);
    EXPECT_TRUE(Active("Garage/GarageMenu/Panel/GameModePanel/ToolTip"));
    // Added to the 0.5 s above, this makes 7.6 s since the click, past the 7 s of showing and
    // fading.
    Seconds(7.1f);  // 5 s shown, 2 s fading
    EXPECT_FALSE(Active("Garage/GarageMenu/Panel/GameModePanel/ToolTip"));

    ChooseCareer();
    EXPECT_EQ(ShareData::gameMode, GameMode::Career);
    EXPECT_FALSE(Active("Garage/GarageMenu/Panel/GameModePanel"));
    EXPECT_TRUE(Active("Garage/GarageMenu/Panel/TopBar/BackButton"));
    // The chosen car has to agree in two places: the garage's current slot and ShareData, from
    // which the race takes it.
    EXPECT_EQ(Menu()->navigationBar()->garage->garageSlot->name, "FormulaOne");
    EXPECT_EQ(ShareData::curPlayerCar, "FormulaOne");
    EXPECT_TRUE(Active("Garage/GarageMenu/Panel/ShowRoomPage/RaceButton"));
    EXPECT_FALSE(Active("Garage/GarageMenu/Panel/ShowRoomPage/BuyButton"));
}

// Opening a panel hides the navigation bar and closing it brings the bar back. Escape acts on the
// innermost thing: with a panel open it closes that panel, and with none open it asks the
// application to quit.
TEST_F(GarageSceneTest, TopBarGuardEscapeAndThePanelProtocol) {
    OwnFirstCar();
    Load();
    ChooseCareer();
    TopBar* bar = Menu()->topBar();
    // The scene is younger than 0.65 s of unscaled time... after 0.3 s + 2 frames it still refuses.
    bar->coinsButtonClick();
    EXPECT_EQ(bar->currentPanel(), nullptr);
    // The first attempt came after 20 frames, or 0.33 s. These 24 more make 44 frames, or 0.73 s,
    // which is past the 0.65 s guard.
    Seconds(0.4f);
    bar->coinsButtonClick();
    ASSERT_EQ(bar->currentPanel(), Menu()->coinsBankPanel());
    EXPECT_FALSE(Menu()->navigationBar()->gameObject()->activeSelf());

    input.PressKey("escape");
    Frames(1);
    // Released before the next press, so that the second escape is a new key press and not the
    // first one still held.
    input.ReleaseKey("escape");
    EXPECT_EQ(bar->currentPanel(), nullptr);
    EXPECT_FALSE(Menu()->coinsBankPanel()->isOpened());
    EXPECT_TRUE(Menu()->navigationBar()->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Application::isQuitRequested());

    input.PressKey("escape");
    Frames(1);
    input.ReleaseKey("escape");
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The request is application-wide state and would still stand in the tests that follow.
    engine::Application::ClearQuitRequest();
}

// Three changes arrive with no frame between them. The drop to 200 must cancel the climb to 500,
// so the counter heads for 250 and never shows more on the way.
TEST_F(GarageSceneTest, CounterDecreaseBecomesTheTargetOfTheNextRise) {
    OwnFirstCar();
    Load();
    TopBar* bar = Menu()->topBar();
    bar->setCoins(500);
    bar->setCoins(200);
    bar->setCoins(250);
    // The peak is recorded on each of the 300 frames, or 5 s, because an overshoot that is
    // corrected later would not show in the final text.
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        highest = std::max(highest, bar->coinsShown());
    }
    EXPECT_LE(highest, 250.0f);
    EXPECT_EQ(Text(kCoins), "250");
}

// The player stands at season 1, track 3, both counted from zero. The list holds one row more than
// the season has tracks, since the login row is inserted at index 3 and pushes the progress track
// to index 4.
TEST_F(GarageSceneTest, ProgressSeasonPutsTheLoginRowAboveTheProgressTrackAndScrollsToIt) {
    OwnFirstCar(1, 3);
    Load();
    ChooseCareer();
    Seconds(0.3f);
    Menu()->navigationBar()->Race();
    TrackListView* list = Menu()->tracksPanel();
    ASSERT_TRUE(list->isOpened());
    EXPECT_EQ(list->curCup, 1);
    const auto cup = CompaingControl::Instance().GetCupByNum(0, 1);
    ASSERT_EQ(list->TrackViews().size(), cup->tracks.size());
    ASSERT_EQ(list->tracksList().size(), cup->tracks.size() + 1);
    EXPECT_EQ(list->tracksList()[3], list->additionalPanels()[0]);
    EXPECT_EQ(list->tracksList()[4], list->TrackViews()[3]->gameObject());
    EXPECT_FALSE(list->TrackViews()[3]->track->isLocked);
    // Position 1 is the top and 0 the bottom, so row 4 sits at 1 - 4 / (rows - 1). With eight
    // tracks there would be nine rows, giving 1 - 4 / 8 = 0.5.
    EXPECT_NEAR(list->scrollRect()->verticalNormalizedPosition(),
                1.0f - 4.0f / static_cast<float>(list->tracksList().size() - 1), 1e-4f);

    // Paging back from season 0 shows the leaderboard, and back again the last season.
    Seconds(0.3f);
    // The pages form a ring: season 1 goes back to season 0, then to the leaderboard, then to the
    // last season.
    list->PrevCup();
    Seconds(0.3f);
    list->PrevCup();
    EXPECT_EQ(list->curCup, TrackListView::kLeaderboardPage);
    EXPECT_EQ(Text("Garage/GarageMenu/Panel/CareerPage/Title"), cobrill::LocaleManager::getString("leaderboards", true));
    Seconds(0.3f);
    list->PrevCup();
    // Seasons are counted from zero, so the last page is the number of cups less one.
    EXPECT_EQ(list->curCup, static_cast<int>(CompaingControl::Instance().GetCompaingByNum(0)->cups.size()) - 1);
}

// The race is handed over in static fields: ShareData gets the track, season, tint and car at the
// press, and the Loader gets its scene name and type a little later.
TEST_F(GarageSceneTest, ChoosingATrackHandsTheRaceOverAndGoesThroughTheLoader) {
    OwnFirstCar();
    Load();
    ChooseCareer();
    Seconds(0.3f);
    Menu()->navigationBar()->Race();
    TrackListView* list = Menu()->tracksPanel();
    ASSERT_FALSE(list->TrackViews().empty());
    TrackView* first = list->TrackViews()[0];
    // Taken before the press, so the later comparisons do not have to go through a row of a page
    // that is being left.
    const auto track = first->track;
    Seconds(0.3f);
    first->PressButton();
    first->PressButton();  // inside the 0.25 s guard: dropped
    const auto season = CompaingControl::Instance().GetCupByNum(0, 0);
    EXPECT_EQ(ShareData::loadedTrack, track);
    EXPECT_FALSE(ShareData::IsGeneratedTrack);
    EXPECT_EQ(ShareData::curSeason, season);
    EXPECT_EQ(ShareData::roadTintColor, season->RoadTintColor);
    EXPECT_EQ(ShareData::curPlayerCar, "FormulaOne");
    // The Loader is checked only after this wait, whereas the ShareData fields above are already
    // set when the press returns.
    Seconds(0.6f);
    EXPECT_EQ(Loader::sceneName(), track->scene_name);
    // A second press that was not dropped would make this four.
    EXPECT_EQ(Plays("ButtonClick"), 3);  // mode, race button, one track
    EXPECT_EQ(Loader::sceneType(), Loader::Type::Addressable);
}

// A price carries its currency in its sign: negative amounts are paid in beads and positive ones
// in coins. The first half covers a refusal and a free item, the second half a paid upgrade.
TEST_F(GarageSceneTest, PurchasesNeedTheirCurrencyAndUpgradesPayThePrice) {
    OwnFirstCar();
    Load();
    ChooseCareer();
    GarageView* view = Menu()->navigationBar();
    SettingManager::data().setBeads(30);
    // Costs 40 beads with 30 in the wallet, so it is refused, the bead bank's panel opens and the
    // 30 stay untouched.
    EXPECT_FALSE(view->TryBuy(-40));
    EXPECT_TRUE(Menu()->beadsBankInsufficientFundsPanel()->isOpened());
    EXPECT_EQ(SettingManager::data().beads(), 30);
    Menu()->beadsBankInsufficientFundsPanel()->close();
    // A price of zero goes through although the wallet could not cover the purchase before.
    EXPECT_TRUE(view->TryBuy(0));

    auto slot = view->garage->garageSlot;
    ASSERT_TRUE(slot->bought);
    const auto& ladder = slot->upgrades(CarUpgradeType::Speed);
    ASSERT_FALSE(ladder.empty());
    // Copied before the purchase, so the expected balance rests on the price that was asked for
    // the first step.
    const int price = ladder[0].price;
    // Both wallets are filled, so the upgrade can be paid whichever currency its price is in.
    SettingManager::data().setCoins(100000);
    SettingManager::data().setBeads(100000);
    view->AddUpgrade(view->speedPanel.get());
    EXPECT_EQ(slot->upgradePoint(CarUpgradeType::Speed), 1);
    // A coin price is subtracted and a bead price, being negative, is added: a price of -40 would
    // leave 100000 + (-40) = 99960 beads.
    if (price >= 0) EXPECT_EQ(SettingManager::data().coins(), 100000 - price);
    else EXPECT_EQ(SettingManager::data().beads(), 100000 + price);
    EXPECT_EQ(Plays("VehicleUpgrade"), 1);
}

}  // namespace
