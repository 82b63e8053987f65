// The table of walking tests: each flow starts the shipped game on a fresh data folder, as `velmora` with no
// options does, and goes where a player goes. The steps are described at the top of FlowRunner.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowRunner.h"

namespace {

using flows::Flow;

// Object paths a player meets on the way.
#define TITLE "Bootstrap/Canvas/TitlePanel/"
#define WHEEL "SpinWheel/Canvas/SpinWheelMenu/Navigation/"
#define PAUSE "Level/GameMenu/Panel/PausePanel/"
#define RESULTS "Level/GameMenu/Panel/ResultTable/Navigation/"
#define STANDINGS "Level/GameMenu/Panel/ResultTable/Standings/"
#define GARAGE "Garage/GarageMenu/Panel/"
#define HUD "Level/GameMenu/Panel/RaceHUD/"
#define LESSON "Level/GameMenu/Panel/TutorialToast/"
#define REWARDS "Level/GameMenu/Panel/ResultProfit/"
// A first start's way to its first race: the prize wheel's car, then the tutorial track.
#define TO_THE_FIRST_RACE                                                                                   \
    "until scene SpinWheel 20", "press " WHEEL "StartButton", "until visible " WHEEL "ClaimButton 25",      \
        "press " WHEEL "ClaimButton", "until scene 01-tutorial 16"

const std::vector<Flow>& Flows() {
    static const std::vector<Flow> flows = {
        {"FirstStartWheelTutorialRaceQuit",
         {
             "setting geo.country US",
             "until scene Bootstrap 2",
             // The title's lines slide in from both sides 1.5 s after the start, one above the other.
             "wait 0.75",
             "expect apart " TITLE "Line_1 " TITLE "Line_2",
             "wait 0.1",
             "expect apart " TITLE "Line_1 " TITLE "Line_2",
             "until visible " TITLE "Line_2 2",
             "expect visible " TITLE "Line_1",
             "expect text " TITLE "Line_1 VELMORA",
             // A first start asks where the player is, stores the answer and waits its 7 s.
             "until scene SpinWheel 12",
             "expect setting privacyPolicy 1",
             "expect localised",
             "expect volume",
             "press " WHEEL "StartButton",
             "until visible " WHEEL "ClaimButton 25",
             "press " WHEEL "ClaimButton",
             "expect save car *",
             "until scene Loader 6",
             "expect localised",
             "until scene 01-tutorial 10",
             "expect volume",
             "until visible " PAUSE "PauseButton 6",
             "key escape",
             "until visible " PAUSE "TrafficLights/ButtonLine/QuitButton 2",
             "press " PAUSE "TrafficLights/ButtonLine/QuitButton",
             "press " PAUSE "QuitConfirmation/YesButton",
             "until scene Loader 3",
             "until scene Garage 6",
             "expect volume",
             "expect localised",
         }},
        {"FirstRaceSharedThenTheCarInTheGarage",
         {
             "setting geo.country US",
             TO_THE_FIRST_RACE,
             "autopilot",
             // The standings of all six, then the race picture rising to rest clear of them.
             "until visible " STANDINGS "Row_6 120",
             "until visible " RESULTS "ShareButton/Preview/ShareItemRenderer 8",
             "wait 2",
             "expect apart " RESULTS "ShareButton/Preview/ShareItemRenderer " STANDINGS "Row_5",
             "expect apart " RESULTS "ShareButton/Preview/ShareItemRenderer " STANDINGS "Row_6",
             "press " RESULTS "ShareButton",
             "expect written ShareScreenShot.png",
             "press " RESULTS "NextButton",
             "until visible Level/GameMenu/Panel/ResultProfit/Navigation/NextButton 15",
             "press Level/GameMenu/Panel/ResultProfit/Navigation/NextButton",
             "until scene Garage 10",
             // The garage's share page previews the car on the stand and shares it.
             "press " GARAGE "ShowRoomPage/ShareButton",
             "until visible " GARAGE "SharePanel/ShareItemRenderer 2",
             "press " GARAGE "SharePanel/ShareButton",
             "expect written ShareScreenShot.png",
             "expect localised",
         }},
        // At the keyboard the first race teaches the keys: Escape goes on from a lesson, the booster lesson
        // shows the booster's icon on the button and space fires it; at the end the standings and every reward
        // line of the rewards page are in view, the total among them.
        {"TheFirstRaceAtTheKeyboardTeachesTheKeysAndFiresABooster",
         {
             "setting geo.country US",
             TO_THE_FIRST_RACE,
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
             "until visible " RESULTS "NextButton 5",
             "press " RESULTS "NextButton",
             "until visible " REWARDS "Navigation/NextButton 20",
             "expect visible " REWARDS "Table/Viewport/Content/Row_1",
             "expect visible " REWARDS "Table/Viewport/Content/Row_2",
             "expect localised",
         }},
        // With the platform naming a phone the lessons speak of the screen, the touch controls show, and the
        // booster lesson shows the booster button, which the autopilot's finger taps.
        {"OnAPhoneTheTouchControlsShowAndDriveTheFirstRace",
         {
             "setting geo.country US",
             "setting platform android",
             TO_THE_FIRST_RACE,
             "until text " LESSON "Label \"Tap the left and right sides of the screen to steer.\" 30",
             "press " LESSON "CloseButton",
             "until hidden " LESSON "Label 2",
             "autopilot",
             "until text " LESSON "Label \"You picked up a booster! Tap the booster button to fire it.\" 60",
             "expect visible " HUD "Controls/touch/Action/Icon",
             "until hidden " LESSON "Label 2",
             "until visible " STANDINGS "Row_6 120",
         }},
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

class WalkingTest : public ::testing::TestWithParam<Flow> {};

}  // namespace

namespace flows {
// gtest names a failing flow by this.
void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }
}  // namespace flows

namespace {

TEST_P(WalkingTest, Walks) {
    flows::FlowRunner runner(GetParam());
    const std::string failure = runner.Play();
    EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Flows, WalkingTest, ::testing::ValuesIn(Flows()),
                         [](const ::testing::TestParamInfo<Flow>& info) { return info.param.name; });

}  // namespace
