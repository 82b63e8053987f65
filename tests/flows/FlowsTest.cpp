// The table of walking tests: each flow starts the shipped game on a fresh data folder, as `velmora` with no
// options does, and goes where a player goes. The steps are described at the top of FlowRunner.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowRunner.h"

namespace flows {
// gtest names a failing flow by this.
void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }
}  // namespace flows

namespace {

using flows::Flow;
using Steps = std::vector<std::string>;

// Object paths a player meets on the way.
#define TITLE "Bootstrap/Canvas/TitlePanel/"
#define WHEEL "SpinWheel/Canvas/SpinWheelMenu/Navigation/"
#define GARAGE "Garage/GarageMenu/Panel/"
#define TRACKS "\"" GARAGE "CareerPage/Scroll View/Viewport/Content/"
#define PAUSE "Level/GameMenu/Panel/PausePanel/"
#define RESULTS "Level/GameMenu/Panel/"
#define SHARE "Level/GameMenu/Panel/ResultTable/Navigation/"
#define STANDINGS "Level/GameMenu/Panel/ResultTable/Standings/"
#define HUD "Level/GameMenu/Panel/RaceHUD/"
#define LESSON "Level/GameMenu/Panel/TutorialToast/"
#define REWARDS "Level/GameMenu/Panel/ResultProfit/"

Steps Join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A first start: the wheel gives the first car, and its claim leads into the tutorial race.
const Steps kFirstStartToTutorialRace = {
    "setting geo.country US",
    "until scene SpinWheel 12",
    "press " WHEEL "StartButton",
    "until visible " WHEEL "ClaimButton 25",
    "press " WHEEL "ClaimButton",
    "until scene Loader 6",
    "until scene 01-tutorial 10",
};

// Once the lights have started the race: pause, Quit, Yes, through the loading scene to the garage.
const Steps kQuitToGarage = {
    "until visible " PAUSE "PauseButton 6",
    "key escape",
    "until visible " PAUSE "TrafficLights/ButtonLine/QuitButton 2",
    "press " PAUSE "TrafficLights/ButtonLine/QuitButton",
    "press " PAUSE "QuitConfirmation/YesButton",
    "until scene Loader 3",
    "until scene Garage 6",
};

// The car's own AI drives to the finish; the standings, then the rewards page with its buttons.
const Steps kFinishToRewards = {
    "autopilot",
    "until visible " RESULTS "ResultTable/Navigation/NextButton 150",
    "press " RESULTS "ResultTable/Navigation/NextButton",
    "until visible " RESULTS "ResultProfit/Navigation/NextButton 30",
    "expect localised",
};

// Rewards, Next: a first season is not won, so the loading scene leads to the garage.
const Steps kRewardsNextToGarage = {
    "press " RESULTS "ResultProfit/Navigation/NextButton",
    "until scene Loader 3",
    "until scene Garage 6",
};

// The track list's rows load their pictures by keys nothing answers yet.
const char* const kThumbnails = "known error \"Failed to load asset 'thumb_\"";

const std::vector<Flow>& Flows() {
    static const std::vector<Flow> flows = {
        // Played in the window: each step's picture lands in build-test/flow-captures/<flow>/.
        {"FirstStartWheelTutorialRaceQuit", {
             "setting geo.country US",
             "until scene Bootstrap 2",
             // The title's lines slide in from both sides 1.5 s after the start, one above the other.
             "wait 0.75",
             "expect apart " TITLE "Line_1 " TITLE "Line_2",
             "capture 01-title-sliding.png",
             "wait 0.1",
             "expect apart " TITLE "Line_1 " TITLE "Line_2",
             "until visible " TITLE "Line_2 2",
             "expect visible " TITLE "Line_1",
             "expect text " TITLE "Line_1 VELMORA",
             "capture 02-title.png",
             // A first start asks where the player is after 2.5 s, stores the answer and waits its 7 s.
             "wait 7",
             "expect scene Bootstrap",
             "until scene SpinWheel 2",
             "expect setting privacyPolicy 1",
             "expect localised",
             "expect volume",
             "capture 03-wheel.png",
             "press " WHEEL "StartButton",
             "until visible " WHEEL "ClaimButton 25",
             "capture 04-won.png",
             "press " WHEEL "ClaimButton",
             "expect save car *",
             "until scene Loader 6",
             "expect localised",
             "capture 05-loading.png",
             "until scene 01-tutorial 10",
             "expect volume",
             "expect playing Music",
             "capture 06-race.png",
             "until visible " PAUSE "PauseButton 6",
             "key escape",
             "until visible " PAUSE "TrafficLights/ButtonLine/QuitButton 2",
             "capture 07-paused.png",
             "press " PAUSE "TrafficLights/ButtonLine/QuitButton",
             "capture 08-quit.png",
             "press " PAUSE "QuitConfirmation/YesButton",
             "until scene Loader 3",
             "until scene Garage 6",
             "expect volume",
             "expect localised",
             "capture 09-garage.png",
         }, flows::GameSession::Picture::Window},
        {"ConsentCountryAsksFirst", {
             "setting geo.country DE",
             "until visible Bootstrap/Canvas/PrivacyPolicyPopup/Card/PolicyToggle 4",
             "expect localised",
             // Play waits for both toggles.
             "press Bootstrap/Canvas/PrivacyPolicyPopup/Card/PolicyToggle",
             "wait 9",
             "expect scene Bootstrap",
             "press Bootstrap/Canvas/PrivacyPolicyPopup/Card/ConsentToggle",
             "press Bootstrap/Canvas/PrivacyPolicyPopup/Card/PlayButton",
             "until scene SpinWheel 2",
             "expect setting privacyPolicy 2",
         }},
        {"CareerTrackFinishRewardsNextToGarage", Join({kFirstStartToTutorialRace, kQuitToGarage, {
             kThumbnails,
             "expect coins 75",
             "press " GARAGE "ShowRoomPage/RaceButton",
             "until visible " TRACKS "#1\" 2",
             "expect text " TRACKS "#1/Name\" \"Training Ground\"",
             // The list's panel takes no click in its first 0.65 s.
             "wait 0.7",
             "press " TRACKS "#1\"",
             "until scene Loader 3",
             "until scene 01-tutorial 10",
             "expect volume",
         }, kFinishToRewards, kRewardsNextToGarage, {
             // The garage credits what the race won.
             "expect coins >75",
             "expect save progressTrack 1",
             "expect save tracks.0.finishPosition *",
         }})},
        {"RetireRestartsTheRace", Join({kFirstStartToTutorialRace, {
             "until visible " PAUSE "PauseButton 6",
             "press " PAUSE "PauseButton",
             "until visible " PAUSE "TrafficLights/ButtonLine/RetireButton 2",
             "press " PAUSE "TrafficLights/ButtonLine/RetireButton",
             "expect visible " PAUSE "RetireConfirmation/Retire/Message",
             "press " PAUSE "RetireConfirmation/YesButton",
             "until scene Loader 3",
             "until scene 01-tutorial 10",
             "until visible " PAUSE "PauseButton 6",
             "expect volume",
         }})},
        {"ReplayAfterTheRewards", Join({kFirstStartToTutorialRace, kFinishToRewards, {
             "until visible " RESULTS "ResultProfit/Navigation/RetireButton 3",
             "press " RESULTS "ResultProfit/Navigation/RetireButton",
             "until scene Loader 3",
             "until scene 01-tutorial 10",
             "until visible " PAUSE "PauseButton 6",
             "expect volume",
         }})},
        {"QuickRaceFromTheGameModes", Join({kFirstStartToTutorialRace, kFinishToRewards, kRewardsNextToGarage, {
             // The finished tutorial race opens the quick race.
             "wait 1",
             "press " GARAGE "TopBar/BackButton",
             "until visible " GARAGE "GameModePanel/QuickRaceCard 2",
             "wait 0.7",
             "press " GARAGE "GameModePanel/QuickRaceCard",
             "until visible " GARAGE "ShowRoomPage/RaceButton 2",
             "wait 0.7",
             "press " GARAGE "ShowRoomPage/RaceButton",
             "until visible " GARAGE "QuickRacePage/StartButton 2",
             "wait 0.7",
             "press " GARAGE "QuickRacePage/StartButton",
             "until scene Loader 3",
             "until scene 01-beginners 10",
             "expect volume",
             "expect localised",
         }, kQuitToGarage})},
        {"SettingsLanguageSwitchHolds", Join({kFirstStartToTutorialRace, kQuitToGarage, {
             "wait 1",
             "press " GARAGE "TopBar/BackButton",
             "until visible " GARAGE "TopBar/SettingsButton 2",
             "wait 0.7",
             "press " GARAGE "TopBar/SettingsButton",
             "until visible " GARAGE "SettingsPanel/TabButtons/Languages 2",
             "wait 0.7",
             "press " GARAGE "SettingsPanel/TabButtons/Languages",
             "until visible " GARAGE "SettingsPanel/TabContents/Languages/GermanToggle 2",
             "wait 0.7",
             "press " GARAGE "SettingsPanel/TabContents/Languages/GermanToggle",
             "expect text " GARAGE "SettingsPanel/TabButtons/Languages/Label Sprache",
             "expect setting locale _de-de",
             "expect localised",
             // The language is the player's from now on, also at the next start.
             "restart",
             "until scene Garage 12",
             "expect setting locale _de-de",
             "expect text " GARAGE "TopBar/BackButton/Label Zurück",
         }})},
        {"SecondStartKeepsCoinsAndProgress", Join({kFirstStartToTutorialRace, kFinishToRewards, kRewardsNextToGarage, {
             "expect coins >75",
             "expect save progressTrack 1",
             "wait 1",
             "restart",
             // The stored choice skips the question: 2.5 s and 4 s, then straight to the garage.
             "wait 6",
             "expect scene Bootstrap",
             "until scene Garage 3",
             "expect coins >75",
             "expect save progressTrack 1",
             "expect setting privacyPolicy 1",
             "expect localised",
             "expect volume",
         }})},
        {"NextDayDailyBonus", Join({kFirstStartToTutorialRace, kQuitToGarage, {
             "later 25",
             "restart",
             // A day later the bonus is due: start-up goes to the daily bonus scene first.
             "until scene DailyBonus 12",
             "expect localised",
             "press DailyBonus/DailyBonusMenu/Navigation/BonusButton",
             "until visible DailyBonus/DailyBonusMenu/Navigation/NextButton 10",
             "press DailyBonus/DailyBonusMenu/Navigation/NextButton",
             "until scene Garage 8",
             "expect coins >75",
         }})},
        {"FirstRaceSharedThenTheCarInTheGarage", Join({kFirstStartToTutorialRace, {
             "autopilot",
             // The standings of all six, then the race picture rising to rest clear of them.
             "until visible " STANDINGS "Row_6 120",
             "until visible " SHARE "ShareButton/Preview/ShareItemRenderer 8",
             "wait 2",
             "expect apart " SHARE "ShareButton/Preview/ShareItemRenderer " STANDINGS "Row_5",
             "expect apart " SHARE "ShareButton/Preview/ShareItemRenderer " STANDINGS "Row_6",
             "press " SHARE "ShareButton",
             "expect written ShareScreenShot.png",
             "press " SHARE "NextButton",
             "until visible Level/GameMenu/Panel/ResultProfit/Navigation/NextButton 15",
             "press Level/GameMenu/Panel/ResultProfit/Navigation/NextButton",
             "until scene Garage 10",
             // The garage's share page previews the car on the stand and shares it.
             "press " GARAGE "ShowRoomPage/ShareButton",
             "until visible " GARAGE "SharePanel/ShareItemRenderer 2",
             "press " GARAGE "SharePanel/ShareButton",
             "expect written ShareScreenShot.png",
             "expect localised",
         }})},
        {"FirstWheelNamesThePrizeThenTheGaragePagesAsAPlayerMeetsThem", Join({{
             "setting geo.country US",
             "until scene SpinWheel 20",
             "wait 2",
             "press " WHEEL "StartButton",
             "until visible " WHEEL "ClaimButton 25",
             // The bubble opens over the wheel with the name of the car won.
             "until visible SpinWheel/Canvas/SpinWheelMenu/Bubble/DailyBonusBabbleMenu/Content/Text 3",
             "expect localised",
             "press " WHEEL "ClaimButton",
             "until scene 01-tutorial 16",
         }, kQuitToGarage, {
             // Back from the car to the mode choice; Escape in the settings opened there returns to it.
             "wait 1",
             "press " GARAGE "TopBar/BackButton",
             "until visible " GARAGE "TopBar/SettingsButton 2",
             "wait 0.7",
             "press " GARAGE "TopBar/SettingsButton",
             "until visible " GARAGE "SettingsPanel/TabButtons/General 2",
             "key escape",
             "until visible " GARAGE "GameModePanel/CareerCard 2",
             "press " GARAGE "GameModePanel/CareerCard",
             "until visible " GARAGE "ShowRoomPage/Stats/Weight/Bar 2",
             "expect apart " GARAGE "TopBar/CarName " GARAGE "TopBar/BeadsButton",
             "expect apart " GARAGE "ShowRoomPage/PrevButton " GARAGE "ShowRoomPage/Stats/Speed",
             "expect visible " GARAGE "ShowRoomPage/ModeBadge/Career",
             // 75 coins do not buy a first step: one tap, one refusal, nothing paid.
             "press " GARAGE "ShowRoomPage/Stats/Speed/UpgradeButton",
             "until visible " GARAGE "CoinsBankInsufficientFundsPanel/Content/OkButton 2",
             "expect coins 75",
             "press " GARAGE "CoinsBankInsufficientFundsPanel/Content/CloseButton",
             "until hidden " GARAGE "CoinsBankInsufficientFundsPanel 2",
             // The stat bars are drawn again once the panel is gone.
             "expect visible " GARAGE "ShowRoomPage/Stats/Speed/Bar/Point(Clone)",
             "press " GARAGE "ShowRoomPage/RaceButton",
             "until visible \"" GARAGE "CareerPage/Scroll View\" 2",
             "expect visible \"" GARAGE "CareerPage/Scroll View/Viewport/Content/TrackRow(Clone)/Thumbnail\"",
             "expect localised",
         }})},
        // At the keyboard the first race teaches the keys: Escape goes on from a lesson, the booster lesson
        // shows the booster's icon on the button and space fires it; at the end the standings and every reward
        // line of the rewards page are in view, the total among them.
        {"TheFirstRaceAtTheKeyboardTeachesTheKeysAndFiresABooster", Join({kFirstStartToTutorialRace, {
             // The car rolls on by itself to the first lesson.
             "until text " LESSON "Label \"Steer with the A and D keys, brake and reverse with S. Press Escape to drive on.\" 30",
             "expect visible " LESSON "Label",
             "key escape",
             "until hidden " LESSON "Label 2",
             "autopilot",
             "until text " LESSON "Label \"You picked up a booster! Press Space to fire it.\" 60",
             "expect visible " HUD "Controls/touch/Action/Icon",
             "key space",
             "until hidden " LESSON "Label 2",
             "expect localised",
             "until visible " STANDINGS "Row_6 120",
             "expect hidden " HUD "Panel/FinishMsg",
             "until visible " SHARE "NextButton 5",
             "press " SHARE "NextButton",
             "until visible " REWARDS "Navigation/NextButton 20",
             "expect visible " REWARDS "Table/Viewport/Content/Row_1",
             "expect visible " REWARDS "Table/Viewport/Content/Row_2",
             "expect localised",
         }})},
        // With the platform naming a phone the lessons speak of the screen, the touch controls show, and the
        // booster lesson shows the booster button, which the autopilot's finger taps.
        {"OnAPhoneTheTouchControlsShowAndDriveTheFirstRace", Join({{"setting platform android"},
                                                                   kFirstStartToTutorialRace, {
             "until text " LESSON "Label \"Tap the left and right sides of the screen to steer.\" 30",
             "press " LESSON "CloseButton",
             "until hidden " LESSON "Label 2",
             "autopilot",
             "until text " LESSON "Label \"You picked up a booster! Tap the booster button to fire it.\" 60",
             "expect visible " HUD "Controls/touch/Action/Icon",
             "until hidden " LESSON "Label 2",
             "until visible " STANDINGS "Row_6 120",
         }})},
        // The settings row damaged between two sessions: the game goes on with defaults, and the player's wallet
        // is still on disk in the copy kept beside the store.
        {"DamagedSettingsKeepTheWalletOnDisk",
         {
             "setting geo.country US",
             "until scene SpinWheel 12",
             "quit",
             R"(store "UPDATE prefs SET value = '{\"locale\":\"_en-en\",\"_coins\":1234,\"_beads\":567}' WHERE key = 'data'")",
             "start",
             "until scene SpinWheel 12",
             "expect coins 1234",
             "quit",
             "store \"UPDATE prefs SET kind = 0 WHERE key = 'data'\"",
             "start",
             "until scene SpinWheel 12",
             "expect logged \"Settings could not be read whole\"",
             "expect coins 75",
             "quit",
             R"(expect file prefs.db.bad \"_coins\":1234,\"_beads\":567)",
             "start",
             "until scene SpinWheel 12",
             "expect localised",
         }},
        // A save damaged between two sessions is kept aside; the start-up begins a fresh one and goes on.
        {"AnUnreadableSaveIsKeptAsideAndTheGameGoesOn",
         {
             "setting geo.country US",
             "until scene SpinWheel 12",
             "press " WHEEL "StartButton",
             "until visible " WHEEL "ClaimButton 25",
             "press " WHEEL "ClaimButton",
             "expect save car *",
             "quit",
             R"(file data {\"version\":\"1.1\",\"cars\":[{\"name\":)",
             "start",
             "until scene SpinWheel 12",
             "expect logged \"Game wasn't loaded: \"",
             R"(expect file data.bad {\"version\":\"1.1\",\"cars\":[{\"name\":)",
             "expect save version 1.1",
             "expect localised",
             // A second damaged save is kept under a name of its own: the first one stays as it was.
             "quit",
             "file data [1,2",
             "start",
             "until scene SpinWheel 12",
             R"(expect file data.bad {\"version\":\"1.1\",\"cars\":[{\"name\":)",
             "expect file data.bad.1 [1,2",
             "expect save version 1.1",
         }},
    };
    return flows;
}

void Walk(const Flow& flow) {
    flows::FlowRunner runner(flow);
    const std::string failure = runner.Play();
    EXPECT_TRUE(failure.empty()) << failure;
}

class WalkingTest : public ::testing::TestWithParam<Flow> {};

TEST_P(WalkingTest, Walks) { Walk(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Flows, WalkingTest, ::testing::ValuesIn(Flows()),
                         [](const ::testing::TestParamInfo<Flow>& testInfo) { return testInfo.param.name; });

// A scene started on its own, as `velmora --scene NAME` starts it on a fresh data folder: its texts are the
// player's language, not the string table's keys.
class SceneStartedDirectlyTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneStartedDirectlyTest, ShowsItsTexts) {
    Flow flow{"Scene_" + GetParam(), {"wait 3", "expect localised"}};
    flow.scene = GetParam();
    Walk(flow);
}

INSTANTIATE_TEST_SUITE_P(MenuScenes, SceneStartedDirectlyTest,
                         ::testing::Values("Garage", "SpinWheel", "DailyBonus", "DailyAlert", "Loader"),
                         [](const ::testing::TestParamInfo<std::string>& testInfo) { return testInfo.param; });

}  // namespace
