// The end of a career race stores the player's medals on the backend for friends to see.
#include "ScreensFixture.h"

#include <chrono>
#include <memory>
#include <thread>

#include "data/CompaingControl.h"
#include "data/DataTestSupport.h"
#include "data/GameSaver.h"
#include "data/Track.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "framework/services/ServiceManager.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Racer.h"
#include "race/screens/RaceView.h"
#include "services/BackendServer.h"
#include "services/backend/BackendService.h"

using namespace screensfx;

namespace {

// Runs a race end against a local backend server and reads back what was posted. SetUp builds the
// save, the campaign results, a RaceManager with one racer and the view; a test then chooses the
// login state and game mode, calls RaceFinish and looks at `server`.
class CareerScoreTest : public ScreensTest {
protected:
    void SetUp() override {
        const std::string& dir = datatest::DataDir();
        engine::Preferences::Close();
        engine::Preferences::Open(dir + "/prefs.db");
        engine::sdk::SocialNetwork::Reset();
        ScreensTest::SetUp();
        // The address comes from the running test server, and it is stored before the
        // BackendService component is created.
        engine::InstallSettings::Set("backend.url", server.baseUrl());
        engine::InstallSettings::Set("backend.key", "Qz7-test-K9");
        velmora::ServiceManager::AddService<velmora::BackendService>(
            engine::GameObject::Create("BackendService")->AddComponent<velmora::BackendService>());

        // The player is at the third track of the first season: first there, second on the second track,
        // every cap on the first.
        auto save = GameSaver::GameSave();
        // Counted from 0, so 2 is the third track, the same one that loadedTrack points to below.
        save->progressTrack = 2;
        auto& campaign = CompaingControl::Instance();
        campaign.GetTrackByNum(0, 0, 0)->finishPosition = 1;
        campaign.GetTrackByNum(0, 0, 0)->collectAllItems = true;
        campaign.GetTrackByNum(0, 0, 1)->finishPosition = 2;
        campaign.GetTrackByNum(0, 0, 2)->finishPosition = 1;
        velmora::ShareData::gameMode = velmora::GameMode::Career;
        velmora::ShareData::loadedTrack = campaign.GetTrackByNum(0, 0, 2);

        rm = engine::GameObject::Create("Level")->AddComponent<RaceManager>();
        player = std::make_shared<Racer>(nullptr, "Player", 0, 1.0f);
        player->RacerAchievements = std::make_shared<RacerAchievements>();
        // The player has already won when RaceFinish is called; the tests don't drive a race.
        player->finishPosition = 1;
        rm->racers.push_back(player);
        world.BeginCreationBatch();
        view = engine::GameObject::Create("HUD")->AddComponent<RaceView>();
        // The view gets its race manager before the creation batch is closed, and
        // RaceManagerInitialized() runs only when both the racer and the view are in place.
        view->raceManager = rm;
        world.EndCreationBatch();
        rm->RaceManagerInitialized();
    }
    void TearDown() override {
        // The service goes before the base class tears down the rest of the fixture.
        velmora::ServiceManager::RemoveService<velmora::BackendService>();
        engine::InstallSettings::Reload();
        engine::sdk::SocialNetwork::Reset();
        ScreensTest::TearDown();
    }
    /// The player logged in to the social network as "me-1".
    void LogIn() {
        // The order matters to the setup: the network is initialised and given a frame, then the
        // profile file is written, and only then is the login switched on.
        engine::sdk::SocialNetwork::Init(nullptr, nullptr);
        Frames(1);
        engine::FileSystem::WriteAllText(engine::FileSystem::DataPath("social.json"),
                                         R"({"user": {"id": "me-1", "first_name": "Ada"}, "friends": []})");
        engine::sdk::SocialNetwork::SetLoggedIn(true);
    }
    /// Lets the frames run until the backend has had `count` requests, or a generous time has passed.
    bool WaitForPosts(std::size_t count) {
        // Each round runs a frame for the engine and sleeps 5 ms of real time for the network. 400
        // rounds make at least 2 seconds before giving up; the loop ends early once enough posts
        // are in.
        for (int i = 0; i < 400 && server.posted().size() < count; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return server.posted().size() >= count;
    }

    engine::LogCapture log;
    // A member, so it is already running when SetUp asks for its address and it outlives TearDown.
    services_test::BackendServer server;
    RaceManager* rm = nullptr;
    RaceView* view = nullptr;
    std::shared_ptr<Racer> player;
};

TEST_F(CareerScoreTest, TheFinishSendsTheRunningTrackAndTheMedalsUpToItWhenLoggedIn) {
    LogIn();
    rm->RaceFinish(player.get());
    // The message is built only on failure and then lists all captured log lines.
    ASSERT_TRUE(WaitForPosts(1)) << [&] {
        std::string all;
        for (const auto& m : log.messages()) all += m + "\n";
        return all;
    }();
    const auto posted = server.posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].path, "/resources/vl/score-set.php");
    ASSERT_EQ(posted[0].fields.size(), 7u);
    // The medal numbers add up downwards. With finishes 1, 2 and 1, gold counts two tracks, silver
    // counts those at second or better, which is three, and copper is three as well. The track is
    // sent counted from 1, so index 2 becomes "3", and one track has all its items collected.
    const services_test::BackendServer::Fields expected = {
        {"id", "me-1"}, {"track", "3"}, {"gold", "2"}, {"silver", "3"},
        {"copper", "3"}, {"collectable", "1"}};
    // Compared by index, so the order of the fields is part of what is tested.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(posted[0].fields[i], expected[i]) << i;
    // Only the name and the last place of this field are checked, not its value.
    EXPECT_EQ(posted[0].fields[6].first, "hash");
}

// Each finish breaks one condition: the first is a career race without a login, the second has the
// login but is a quick race.
TEST_F(CareerScoreTest, NothingIsSentWhenNotLoggedInOrInAQuickRace) {
    rm->RaceFinish(player.get());
    velmora::ShareData::gameMode = velmora::GameMode::QuickRace;
    LogIn();
    rm->RaceFinish(player.get());
    // There is no event to wait for when nothing should happen, so frames and real time are
    // allowed to pass, giving a stray request the chance to arrive.
    Frames(60);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Frames(10);
    EXPECT_TRUE(server.posted().empty());
}

}  // namespace
