// The garage's use of the shared toast and highlight, and of the social network: the upgrade hint, the
// blinking upgrade button and progress row, the network's start, the login row and the friends' badges.
#include "GaragePagesFixture.h"

#include <cfloat>

#include "data/CompaingControl.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/locale/LocaleManager.h"
#include "menus/FacebookView.h"
#include "menus/GameModePanel.h"
#include "menus/GarageView.h"
#include "menus/ShowroomTutorial.h"
#include "menus/TrackListView.h"
#include "menus/TrackView.h"
#include "menus/UpgradePanel.h"
#include "race/screens/ElementAccentuator.h"
#include "race/screens/TutorialToast.h"
#include "services/backend/ProgressCollection.h"

using namespace pages_test;
using engine::sdk::SocialNetwork;
using velmora::FBDataManager;

namespace {

// Checks the garage's hints, highlights and friends' badges by setting the tutorial flags,
// progress or login state, loading the scene and opening the career list where needed. The toast
// and the blinking are read from the menu's own objects, after enough frames for their delays.
// Friends' standings skip the server: the test fills the friend list and hands a finished reply
// straight to the data manager's callback.
class GarageHooksTest : public GaragePagesTest {
protected:
    // Moves the player in the existing save and stores it; call it after OwnFirstCar, which builds
    // a new save, and before Load.
    void Progress(int season, int track) {
        auto save = ::GameSaver::GameSave();
        save->progressCup = season;
        save->progressTrack = track;
        ::GameSaver::SaveGame(false);
    }
    // Follows the player's way in: choose the mode, wait 18 frames, press Race, then give the list
    // one frame. Callers add their own wait before they read a blink.
    velmora::TrackListView* OpenCareerList() {
        Menu()->gameMode()->itemClick("Career");
        Seconds(0.3f);
        Menu()->navigationBar()->Race();
        Frames(1);
        return Menu()->tracksPanel();
    }
    // Reads the blink where it shows, in the opacity of the owner's Active child. The owner must
    // have such a child with an Image on it.
    static float Alpha(engine::Component* owner) {
        engine::Transform* active = owner->transform()->Find("Active");
        return active->gameObject()->GetComponent<engine::Image>()->color().a;
    }
};

TEST_F(GarageHooksTest, TheUpgradeHintUsesTheGaragesToastUntilTheFirstUpgrade) {
    OwnFirstCar();
    velmora::SettingManager::data().tutorialRaceFinish = true;
    Load();
    TutorialToast* toast = Menu()->tutorialToast();
    ASSERT_NE(toast, nullptr);
    // Brackets the delay: the toast is still hidden 78 frames after Load returns and up by 96, so
    // it appears between about 1.3 and 1.6 s.
    Seconds(1.3f);
    EXPECT_FALSE(toast->isVisible());
    Seconds(0.3f);
    ASSERT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->_labelText->text(),
              "<color=#FFFFFF>" + cobrill::LocaleManager::getString("tutorial_VehicleUpgrade", true) + "</color>");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // a hint, not a lesson: the garage keeps running

    velmora::Showroom::current()->tutorial()->vehicleUpgradeComplete();
    EXPECT_FALSE(toast->isVisible());
    EXPECT_TRUE(velmora::SettingManager::data().tutorialVehicleUpgrade);
}

TEST_F(GarageHooksTest, TheUpgradeButtonBlinksOnlyWhileTheHintIsDue) {
    for (const bool upgradeDone : {false, true}) {
        SCOPED_TRACE(upgradeDone);
        OwnFirstCar();
        velmora::SettingManager::data().tutorialRaceFinish = true;
        velmora::SettingManager::data().tutorialVehicleUpgrade = upgradeDone;
        // Ample coins and beads keep the price out of it, so the tutorial flag is the only
        // difference between the two rounds.
        velmora::SettingManager::data().setCoins(100000);
        velmora::SettingManager::data().setBeads(100000);
        Load();
        Menu()->gameMode()->itemClick("Career");
        Seconds(0.5f);
        auto* accent = Menu()->navigationBar()->speedPanel->upgradeButton->GetComponent<ElementAccentuator>();
        ASSERT_NE(accent, nullptr);
        EXPECT_EQ(accent->enabled(), !upgradeDone);
        EXPECT_EQ(accent->_isLooped, !upgradeDone);
        if (upgradeDone) EXPECT_EQ(Alpha(accent), 0.0f);
        else EXPECT_GT(Alpha(accent), 0.0f);
    }
}

TEST_F(GarageHooksTest, TheProgressTrackRowBlinksAndTheOthersWait) {
    OwnFirstCar();
    Progress(1, 3);
    Load();
    velmora::TrackListView* list = OpenCareerList();
    // Progress counts tracks from 0, so track 3 is the fourth row and the list needs at least
    // four.
    ASSERT_GT(list->TrackViews().size(), 3u);
    Seconds(0.3f);
    auto* highlighted = list->TrackViews()[3]->GetComponent<ElementAccentuator>();
    auto* other = list->TrackViews()[0]->GetComponent<ElementAccentuator>();
    ASSERT_NE(highlighted, nullptr);
    EXPECT_EQ(highlighted->delay, 0.0f);
    EXPECT_GT(Alpha(highlighted), 0.0f);
    // The largest float as a delay means this row's blink never comes due, so its opacity stays at
    // 0.
    EXPECT_EQ(other->delay, FLT_MAX);
    EXPECT_EQ(Alpha(other), 0.0f);
}

TEST_F(GarageHooksTest, TheGarageStartsTheSocialNetworkOnceAndLaterOnlyReportsTheApp) {
    OwnFirstCar();
    Load();
    EXPECT_TRUE(SocialNetwork::isInitialized());
    // Counted after the first load, where one or more reports are accepted; the second load must
    // add exactly one.
    const int activations = SocialNetwork::activationCount();
    EXPECT_GE(activations, 1);
    Load();
    EXPECT_EQ(SocialNetwork::activationCount(), activations + 1);
}

TEST_F(GarageHooksTest, TheLoginRowLogsInThroughTheSocialNetworkAndHides) {
    OwnFirstCar();
    Load();
    velmora::TrackListView* list = OpenCareerList();
    ASSERT_EQ(list->additionalPanels().size(), 1u);
    engine::GameObject* row = list->additionalPanels()[0];
    row->GetComponent<velmora::FacebookView>()->onPressButton();
    // Login takes frames to finish, so the row is still there right after the press and goes only
    // once logged in.
    EXPECT_TRUE(row->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(SocialNetwork::isLoggedIn());
    EXPECT_FALSE(row->activeSelf());
}

TEST_F(GarageHooksTest, FriendsStandingsPutTheFriendOnTheTrackTheyReached) {
    OwnFirstCar();
    Load();
    SocialNetwork::SetLoggedIn(true);
    velmora::TrackListView* list = OpenCareerList();
    ASSERT_GT(list->TrackViews().size(), 1u);
    EXPECT_TRUE(list->additionalPanels().empty());
    velmora::TrackView* reached = list->TrackViews()[1];
    int number = 0;
    // The standings name a track by its campaign number, not by its row, so the lookup fills
    // number for the reply below.
    ASSERT_NE(::CompaingControl::Instance().GetTrackByName(reached->track->scene_name, number), nullptr);

    FBDataManager::friendList = std::vector<nlohmann::json>{{{"id", "f-1"}, {"first_name", "Bea"}}};
    auto reply = std::make_shared<velmora::ProgressCollection>();
    reply->friends.emplace();
    // The id f-1 ties this standing to the friend Bea above, whose entry supplies the name for the
    // badge.
    reply->friends->push_back(velmora::ProgressData("f-1", number, 0, 0, 0, 0));
    FBDataManager::instance().getScoreRequestCallback(reply);

    EXPECT_TRUE(reached->avatar->activeSelf());
    EXPECT_EQ(reached->userName->text(), "Bea");
    EXPECT_FALSE(list->TrackViews()[0]->avatar->activeSelf());

    // Logged out, the cached standings stay but no badge shows.
    SocialNetwork::LogOut();
    Frames(1);
    FBDataManager::instance().getScoreRequestCallback(reply);
    EXPECT_FALSE(reached->avatar->activeSelf());
}

}  // namespace
