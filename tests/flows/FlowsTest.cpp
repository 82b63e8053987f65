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
#define STANDINGS "Level/GameMenu/Panel/RaceHUD/Panel/Standings/"
#define GARAGE "Garage/GarageMenu/Panel/"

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
             "until scene SpinWheel 20",
             "press " WHEEL "StartButton",
             "until visible " WHEEL "ClaimButton 25",
             "press " WHEEL "ClaimButton",
             "until scene 01-tutorial 16",
             "autopilot",
             // The standings of all six, then the race picture rising to rest clear of them.
             "until visible " STANDINGS "Row6 120",
             "until visible " RESULTS "ShareButton/Preview/ShareItemRenderer 8",
             "wait 2",
             "expect apart " RESULTS "ShareButton/Preview/ShareItemRenderer " STANDINGS "Row5",
             "expect apart " RESULTS "ShareButton/Preview/ShareItemRenderer " STANDINGS "Row6",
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
        {"FirstWheelNamesThePrizeThenTheGaragePagesAsAPlayerMeetsThem",
         {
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
             "until visible " PAUSE "PauseButton 6",
             "key escape",
             "until visible " PAUSE "TrafficLights/ButtonLine/QuitButton 2",
             "press " PAUSE "TrafficLights/ButtonLine/QuitButton",
             "press " PAUSE "QuitConfirmation/YesButton",
             "until scene Garage 10",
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
