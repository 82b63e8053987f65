/*
 * Checks the developer actions of the showroom console: wallet grants, level and season unlocking,
 * progress reset, score sending and ads. The fixture adds the component that registers the
 * actions, and the tests trigger them by name through DebugConsole::Run. Progress lives in the
 * save held in memory, in the save file and in the campaign model, so the tests read the file
 * separately from the live save. Apart from the ads, each action is also run with dev mode off,
 * where it must warn and change nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/JSONSaver.h"
#include "devtools/ShowroomConsoleActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InstallSettings.h"
#include "engine/platform/Json.h"
#include "engine/sdk/console/DebugConsole.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "framework/services/ServiceManager.h"
#include "services/BackendServer.h"
#include "services/ads/AdMobDecorator.h"
#include "services/backend/BackendService.h"

namespace velmora {
namespace {

using engine::sdk::DebugConsole;

class ShowroomConsoleActionsTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/devtools");
        DebugConsole::Reset();
        DebugConsole::SetDevMode(true);
        GameSaver::GameSave();
        actions = engine::GameObject::Create("Console")->AddComponent<ShowroomConsoleActions>();
    }
    void TearDown() override {
        DebugConsole::Reset();
        DataTest::TearDown();
    }

    /// Progress at (season, track) of the first campaign, written and read back.
    void StartAt(int cup, int track) {
        GameSaver::GameSave()->progressCup = cup;
        GameSaver::GameSave()->progressTrack = track;
        GameSaver::SaveGame(false);
        GameSaver::LoadGame();
    }
    // Parses the file afresh on each call, which lets a test tell what was written from what is
    // only held in memory.
    static Save FileSave() { return engine::Json::FromJson<Save>(datatest::ReadFile(GlobalSettings::File_save())); }
    // The returned pointer points into the track list of the save passed in, so the caller has to
    // keep that Save alive; null means the track has no record.
    static const TrackSaver* Saved(const Save& save, const std::string& name) {
        for (const auto& t : save.tracks)
            if (t.name == name) return &t;
        return nullptr;
    }
    static bool SeasonWon(const Save& save, const std::string& name) {
        for (const auto& s : save.seasons)
            if (s.name == name) return s.isWin;
        return false;
    }

    engine::Engine engine;
    ShowroomConsoleActions* actions = nullptr;
};

TEST_F(ShowroomConsoleActionsTest, NineActionsInOrderWhileTheComponentLives) {
    const std::vector<std::string> expected = {"Show InterstitialAds", "Show RewardedAds", "Add Charge",
                                               "Add 1k Coins",         "Add 1k Beads",     "Open Next Level",
                                               "Open Next Season",     "Send Score",       "Reset Progress"};
    EXPECT_EQ(DebugConsole::actionNames(), expected);
    // Destroying the object must take the actions off the console, since they would otherwise call
    // into a component that is gone.
    engine::Object::Destroy(actions->gameObject());
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(DebugConsole::actionNames().empty());
}

TEST_F(ShowroomConsoleActionsTest, WalletActions) {
    auto& data = SettingManager::data();
    data.charge = 10;
    const int coins = data.coins();
    const int beads = data.beads();
    DebugConsole::Run("Add Charge");
    DebugConsole::Run("Add 1k Coins");
    DebugConsole::Run("Add 1k Beads");
    // Past the maximum of 10: a developer may stack charges.
    EXPECT_EQ(data.charge, 11);
    EXPECT_EQ(data.coins(), coins + 1000);
    EXPECT_EQ(data.beads(), beads + 1000);
}

TEST_F(ShowroomConsoleActionsTest, WithoutDevNothingIsGrantedUnlockedSentOrDeleted) {
    DebugConsole::SetDevMode(false);
    StartAt(0, 1);
    auto& data = SettingManager::data();
    const int charge = data.charge, coins = data.coins(), beads = data.beads();
    const std::string saveText = datatest::ReadFile(GlobalSettings::File_save());
    for (const char* name : {"Add Charge", "Add 1k Coins", "Add 1k Beads", "Open Next Level", "Open Next Season",
                             "Send Score", "Reset Progress"}) {
        SCOPED_TRACE(name);
        // Cleared for each action, so the warning found below can only come from the one just run.
        log.clear();
        // Run still returns true: the action stays registered without dev mode, and the refusal
        // shows in the warning.
        EXPECT_TRUE(DebugConsole::Run(name));
        EXPECT_TRUE(log.contains(std::string(name) + " needs --dev", engine::LogLevel::Warning));
    }
    EXPECT_EQ(data.charge, charge);
    EXPECT_EQ(data.coins(), coins);
    EXPECT_EQ(data.beads(), beads);
    // The raw text is compared, so a change to any field of the save would be noticed, not just to
    // the progress.
    EXPECT_EQ(datatest::ReadFile(GlobalSettings::File_save()), saveText);
    EXPECT_EQ(GameSaver::GameSave()->progressTrack, 1);
}

TEST_F(ShowroomConsoleActionsTest, OpenNextLevelCompletesTheProgressTrackAndMovesOn) {
    struct Case {
        const char* name;
        int cup, track;
        int nextCup, nextTrack;
        const char* completed;
        const char* seasonWon;  // or empty
        bool written;
    };
    // The first season has the tracks a1 to a3 at indices 0 to 2, so finishing index 2 moves on to
    // season 1, track 0. Index 1 of season 1 is the campaign's end, where progress stays put and
    // the file does not take the result.
    const std::vector<Case> cases = {
        {"second-to-last track", 0, 1, 0, 2, "a2", "", true},
        {"season's last track", 0, 2, 1, 0, "a3", "season_a", true},
        {"campaign's last track", 1, 1, 1, 1, "b2", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(c.cup, c.track);
        DebugConsole::Run("Open Next Level");
        const auto save = GameSaver::GameSave();
        EXPECT_EQ(save->progressCup, c.nextCup);
        EXPECT_EQ(save->progressTrack, c.nextTrack);
        const Save file = FileSave();
        EXPECT_EQ(file.progressCup, c.written ? c.nextCup : c.cup);
        // At the campaign's end the finished track is expected in memory only, so it is looked up
        // in the live save there and in the file otherwise.
        const TrackSaver* done = Saved(c.written ? file : *save, c.completed);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->finishPosition, 1);
        EXPECT_EQ(done->bestLapTime, 5940.0f);
        EXPECT_EQ(done->raceTime, 5940.0f);
        EXPECT_TRUE(done->collectAllItems);
        // An empty string has a zero first character, which skips the season checks.
        if (*c.seasonWon) {
            EXPECT_TRUE(SeasonWon(file, c.seasonWon));
            // The campaign model took the new progress.
            EXPECT_TRUE(CompaingControl::Instance().GetCupByNum(0, 0)->isWin);
        }
    }
}

TEST_F(ShowroomConsoleActionsTest, OpenNextSeasonCompletesTheRestOfTheSeasonAndEndsOnABadProgress) {
    StartAt(0, 1);
    DebugConsole::Run("Open Next Season");
    Save file = FileSave();
    EXPECT_EQ(file.progressCup, 1);
    EXPECT_EQ(file.progressTrack, 0);
    // a1 lies before the starting progress of track 1 and gets no record; a2 and a3 are the rest
    // of the season.
    EXPECT_EQ(Saved(file, "a1"), nullptr);
    ASSERT_NE(Saved(file, "a2"), nullptr);
    ASSERT_NE(Saved(file, "a3"), nullptr);
    EXPECT_EQ(Saved(file, "a3")->raceTime, 5940.0f);
    EXPECT_TRUE(SeasonWon(file, "season_a"));

    // In the last season nothing happens.
    DebugConsole::Run("Open Next Season");
    EXPECT_EQ(GameSaver::GameSave()->progressCup, 1);
    EXPECT_EQ(GameSaver::GameSave()->progressTrack, 0);

    // A progress that points past the season's tracks cannot complete it; the action ends instead of looping.
    StartAt(0, 7);
    log.clear();
    DebugConsole::Run("Open Next Season");
    EXPECT_TRUE(log.contains("could not be completed", engine::LogLevel::Error));
    EXPECT_EQ(GameSaver::GameSave()->progressCup, 0);
}

TEST_F(ShowroomConsoleActionsTest, ResetProgressLeavesNoOldProgressToWriteBack) {
    StartAt(1, 1);
    // At the campaign's last track the result stays in memory without being written. A reset that
    // only deleted the file would let a later save bring it back.
    DebugConsole::Run("Open Next Level");
    SettingManager::data().setCoins(5000);
    DebugConsole::Run("Reset Progress");
    EXPECT_TRUE(log.contains("Player data deleted: '" + GlobalSettings::File_save() + "'.", engine::LogLevel::Warning));
    // The expected amount comes from a default SettingData, so the check holds whatever the
    // starting balance is.
    EXPECT_EQ(SettingManager::data().coins(), SettingData().coins());
    // The next save of any kind (the end of a race writes one) carries no old progress.
    GameSaver::SaveGame(false);
    const Save file = FileSave();
    EXPECT_TRUE(file.tracks.empty());
    EXPECT_TRUE(file.seasons.empty());
    EXPECT_EQ(file.progressCup, 0);
    EXPECT_FALSE(CompaingControl::Instance().GetCupByNum(0, 1)->isWin);
}

TEST_F(ShowroomConsoleActionsTest, SendScoreOnlyWhenLoggedIn) {
    services_test::BackendServer server;
    engine::InstallSettings::Set("backend.url", server.baseUrl());
    engine::InstallSettings::Set("backend.key", "Tk2-test-P7");
    ServiceManager::AddService(engine::GameObject::Create("BackendService")->AddComponent<BackendService>());
    engine::sdk::SocialNetwork::Reset();
    engine::sdk::SocialNetwork::Init(nullptr, nullptr);
    engine.Tick(1.0f / 60.0f);

    DebugConsole::Run("Send Score");
    EXPECT_TRUE(log.contains("Player is not logged in to Facebook", engine::LogLevel::Warning));

    engine::sdk::SocialNetwork::SetLoggedIn(true);
    DebugConsole::Run("Send Score");
    // The post arrives in real time and not in engine time, so each tick is paired with a 5 ms
    // sleep. 400 rounds give it at least two seconds before the size check fails.
    for (int i = 0; i < 400 && server.posted().empty(); ++i) {
        engine.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto posted = server.posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].path, "/resources/vl/score-set.php");
    const services_test::BackendServer::Fields expected = {{"track", "1"}, {"gold", "2"}, {"silver", "3"},
                                                           {"copper", "4"}, {"collectable", "5"}};
    // The first and last posted fields are left out; the five between them must match in name,
    // value and order.
    EXPECT_EQ(services_test::BackendServer::Fields(posted[0].fields.begin() + 1, posted[0].fields.end() - 1), expected);
    engine::sdk::SocialNetwork::Reset();
    engine::InstallSettings::Reload();
}

TEST_F(ShowroomConsoleActionsTest, AnAdIsShownOnItsNextLoadOnly) {
    auto& interstitial = AdMobDecorator::instance()->interstitial();
    DebugConsole::Run("Show InterstitialAds");
    // The second press must not add a second handler. The handler also goes away once the ad has
    // loaded, or later loads would show an ad without a press.
    DebugConsole::Run("Show InterstitialAds");
    EXPECT_EQ(interstitial.onLoadEvent.Count(), 1u);
    interstitial.onLoadEvent.Invoke();
    EXPECT_EQ(interstitial.onLoadEvent.Count(), 0u);

    auto* rewarded = AdMobDecorator::instance()->rewardedVideo();
    ASSERT_NE(rewarded, nullptr);
    DebugConsole::Run("Show RewardedAds");
    EXPECT_EQ(rewarded->onLoadEvent.Count(), 1u);
    rewarded->onLoadEvent.Invoke();
    EXPECT_EQ(rewarded->onLoadEvent.Count(), 0u);
}

}  // namespace
}  // namespace velmora
