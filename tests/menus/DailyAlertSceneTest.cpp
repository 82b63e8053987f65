// The shipped "DailyAlert" feedback scene: its start, the feedback form, sharing, the way on and the reset.
#include "GaragePagesFixture.h"

#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "menus/DailyAlert.h"
#include "menus/DailyAlertMenu.h"
#include "menus/ExcitementPanel.h"
#include "menus/GeneralContent.h"
#include "services/snapshots/ShareScreenShot.h"

using namespace pages_test;

namespace {

class DailyAlertSceneTest : public GaragePagesTest {
protected:
    // Loads the scene and fills alert and panel, so a test has to call it before using either. The
    // two frames inside Load style waiting let the new scene come up before Level::instance() is
    // asked for it.
    void LoadAlert() {
        engine::SceneManager::LoadScene("DailyAlert");
        Frames(2);
        alert = dynamic_cast<DailyAlert*>(Level::instance());
        ASSERT_NE(alert, nullptr) << "the daily alert scene did not load";
        panel = alert->menu()->excitementPanel();
    }
    static bool Shown(const char* path) {
        auto* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // Counts the opened addresses through the log, comparing whole lines, so that a repeated
    // opening shows up as 2 instead of passing unnoticed.
    int Opened(const std::string& url) const {
        int n = 0;
        for (const auto& line : log.messages()) n += line == "Open URL: " + url ? 1 : 0;
        return n;
    }

    // Both point at objects that belong to the loaded scene; they are null until LoadAlert() has
    // run and are not deleted here.
    DailyAlert* alert = nullptr;
    ExcitementPanel* panel = nullptr;
};

TEST_F(DailyAlertSceneTest, StartsWithTheFeedbackPanelOverATurningStand) {
    LoadAlert();
    EXPECT_TRUE(panel->isOpened());
    EXPECT_FALSE(alert->menu()->dailyAlertPanel()->isOpened());
    EXPECT_TRUE(Shown("DailyAlert/Stand/Vehicles"));
    EXPECT_FALSE(Shown("DailyAlert/Stand/Wrench"));
    const float before = alert->scroll();
    Seconds(1.0f);
    // A change of 7.5 over 60 frames is 0.125 of scroll per frame, so the tolerance of 0.5 allows
    // for about four frames more or less.
    EXPECT_NEAR(alert->scroll() - before, 7.5f, 0.5f);  // half a degree a frame at 60 frames a second
}

TEST_F(DailyAlertSceneTest, TheFormAddressNamesThePlatformOnPhonesOnly) {
    // The model name is escaped the same way as in the address under test, since it may hold
    // characters, such as spaces, that a query cannot carry as they are.
    const std::string device = GeneralContent::escapeDataString(engine::Application::deviceModel());
    const std::string common = "https://forms.velmora.example/feedback/form.php?appname=Quarrex&device=" + device +
                               "&version=" + engine::Application::version() + "&build=58";
    const std::pair<const char*, std::string> cases[] = {
        {"desktop", common}, {"android", common + "&os=Android"}, {"iphone", common + "&os=iOS"}};
    for (const auto& [platform, expected] : cases) {
        engine::InstallSettings::Set("platform", platform);
        EXPECT_EQ(ExcitementPanel::formUrl("https://forms.velmora.example"), expected) << platform;
        // A base address with a trailing slash must give the same result as one without, with no
        // doubled slash before the path.
        EXPECT_EQ(ExcitementPanel::formUrl("https://forms.velmora.example/"), expected) << platform;
    }
    EXPECT_EQ(ExcitementPanel::formUrl(""), "");
}

TEST_F(DailyAlertSceneTest, TwoTapsOnTheFormWithinHalfASecondOpenItOnce) {
    engine::InstallSettings::Set("feedback.form", "https://forms.velmora.example/");
    LoadAlert();
    panel->mailButtonClick();
    Seconds(0.3f);
    // Comes 0.3 s after the first tap, while that opening is still pending, so it is ignored. By
    // 0.8 s after the first tap the log must hold exactly one opening.
    panel->mailButtonClick();
    Seconds(0.5f);
    EXPECT_EQ(Opened(ExcitementPanel::formUrl("https://forms.velmora.example/")), 1);
    panel->rateButtonClick();
    Seconds(0.6f);
    EXPECT_TRUE(SettingManager::data().gameRated);
    EXPECT_EQ(engine::sdk::ReviewPrompt::openCount(), 1);
}

TEST_F(DailyAlertSceneTest, EachShareTakesItsOwnSnapshotAndRewritesTheFile) {
    LoadAlert();
    // The request count and the preview sound must both equal i, so each round adds exactly one
    // share. The wait of 0.6 s gives the delayed share time to finish before the next tap.
    for (int i = 1; i <= 2; ++i) {
        panel->shareButtonClick();
        Seconds(0.6f);
        ASSERT_EQ(engine::sdk::ShareSheet::requests().size(), static_cast<std::size_t>(i));
        EXPECT_EQ(engine::sdk::ShareSheet::requests().back().text, "shareString");
        EXPECT_EQ(Plays("CreatePreview"), i);
    }
    EXPECT_TRUE(engine::FileSystem::Exists(ShareScreenShot::path()));
    EXPECT_TRUE(log.contains("shareItem(): vehicleName"));
    EXPECT_TRUE(log.contains("shareCaption = vehicleName"));
}

TEST_F(DailyAlertSceneTest, OkFadesOnToTheGarage) {
    // The garage needs a car in the save, so this comes before the scenes are loaded.
    OwnFirstCar();
    LoadAlert();
    panel->okButtonClick();
    EXPECT_FALSE(panel->isOpened());
    Seconds(0.6f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Garage");
}

TEST_F(DailyAlertSceneTest, ResetErasesTheProgressAndStoresFreshSettings) {
    OwnFirstCar();
    // Coins and locale are set away from their defaults, so that 75 coins and _en-en at the end
    // can only come from the reset.
    SettingManager::data().setCoins(900);
    SettingManager::data().locale = "_de-de";
    LoadAlert();
    auto* reset = alert->menu()->dailyAlertPanel();
    reset->open("Reset", "Start again?");
    EXPECT_TRUE(reset->isOpened());
    reset->okButtonClick();
    EXPECT_FALSE(reset->isOpened());
    EXPECT_EQ(SettingManager::data().coins(), 75);
    EXPECT_TRUE(GameSaver::GameSave()->car.empty());

    // What the next start reads back: a save without a car, and default settings.
    engine::FileWriteQueue::Global().Flush();
    // Drops the state held in memory, so that LoadGame() and init() have to build theirs from the
    // stored files, as a new start would.
    engine::RunState::Reset();
    GameSaver::LoadGame();
    ASSERT_NE(GameSaver::GameSave(), nullptr);
    EXPECT_TRUE(GameSaver::GameSave()->cars.empty());
    SettingManager::instance().init();
    EXPECT_EQ(SettingManager::data().coins(), 75);
    EXPECT_EQ(SettingManager::data().locale, "_en-en");
}

}  // namespace
