/*
 * Drives SocialDecorator against scripted game services and checks what it sends, stores and logs.
 * Results arrive through the main-thread queue, so a test calls a method and then answer() to
 * deliver them; progress and best scores advance only when a report is confirmed. The script
 * switches make later calls fail, wait or be refused. Services, settings and analytics are state
 * shared by the whole process, so SetUp fills them and TearDown clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/RecordingAnalyticsSink.h"
#include "engine/sdk/gameservices/GameServices.h"
#include "engine/sdk/gameservices/GameServicesSettings.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/gameservices/SocialAchievements.h"
#include "services/gameservices/SocialDecorator.h"
#include "services/gameservices/SocialLeaderboards.h"

namespace velmora {
namespace {

using engine::sdk::GameServices;

// The decorator is a member and is therefore constructed before SetUp runs, when neither the
// sign-in nor the achievement settings of this test are in place. It has to look those up when a
// method is called, not in its constructor.
class SocialDecoratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the sign-in on the next line, because Reset also signs the user out;
        // several tests use it for just that.
        GameServices::Reset();
        GameServices::SetSignedIn(true);
        engine::sdk::GameServicesSettings settings;
        // The last number of an entry is its count of steps. The entry "broken" has zero, from
        // which no percentage can be computed.
        settings.achievements = {{"three", "", "", 3}, {"four", "", "", 4}, {"seven", "", "", 7},
                                 {"broken", "", "", 0}, {SocialAchievements::achievement_armored, "", "", 1}};
        settings.leaderboards = {{SocialLeaderboards::leaderboard_medal_table, "", ""},
                                 {SocialLeaderboards::leaderboard_quick_race_standings, "", ""}};
        engine::sdk::GameServicesSettings::SetCurrent(settings);
        engine::sdk::Analytics::Reset();
        engine::sdk::Analytics::SetSink(analytics);
        AnalyticsDecorator::instance().initialize();
    }
    void TearDown() override {
        // Callbacks still waiting must run while the decorator and the services they refer to
        // exist. Left in the queue, they would run in a later test after this decorator is gone.
        engine::MainThreadQueue::Drain();
        GameServices::Reset();
        engine::sdk::GameServicesSettings::SetCurrent(std::nullopt);
        engine::sdk::Analytics::Reset();
    }
    // Delivers the results waiting in the queue. Tests that need the progress table after a
    // sign-in call it twice, since the table is loaded as a second stage.
    static void answer() { engine::MainThreadQueue::Drain(); }
    /// The values handed to the services for one identifier, in order.
    static std::vector<double> sentFor(const std::string& id) {
        // Lists every report handed over, including those that failed later, so it shows attempts
        // and not confirmed progress.
        std::vector<double> out;
        for (const auto& s : GameServices::sent())
            if (s.globalId == id) out.push_back(s.value);
        return out;
    }

    services_test::TempDataDir dataDir;
    std::shared_ptr<engine::sdk::RecordingAnalyticsSink> analytics = std::make_shared<engine::sdk::RecordingAnalyticsSink>();
    engine::LogCapture log;
    SocialDecorator social;
};

TEST_F(SocialDecoratorTest, StepsAddUpToExactlyOneHundredAndStopThere) {
    struct Case {
        const char* id;
        int steps;
    };
    for (const Case c : {Case{"three", 3}, Case{"four", 4}, Case{"seven", 7}}) {
        SCOPED_TRACE(c.id);
        // Two reports more than needed: once 100 is reached, further ones must send nothing, which
        // the size check below proves.
        for (int i = 0; i < c.steps + 2; ++i) {
            social.reportAchievement(c.id);
            answer();
        }
        const auto sent = sentFor(c.id);
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(c.steps));
        // Report k carries the total so far and not the increase: with four steps the values are
        // 25, 50, 75 and then 100. Steps of a third or a seventh are not exact in binary, so these
        // get a small tolerance, while the last value must be exactly 100.
        for (int k = 1; k < c.steps; ++k) EXPECT_DOUBLE_EQ(sent[k - 1], k * 100.0 / c.steps);
        EXPECT_EQ(sent.back(), 100.0);
        EXPECT_EQ(social.achievementProgress().at(c.id), 100.0);
    }
}

TEST_F(SocialDecoratorTest, OnlyAConfirmedReportAdvancesTheProgress) {
    GameServices::script().reportsFail = true;
    social.reportAchievement("four");
    answer();
    EXPECT_TRUE(log.contains("Request to report progress of achievement with GID= four failed: The request failed",
                             engine::LogLevel::Error));
    // The failed report leaves no entry at all, not an entry of zero.
    EXPECT_EQ(social.achievementProgress().count("four"), 0u);

    GameServices::script().reportsFail = false;
    // Holds back both answers, so the second report starts from the same confirmed progress as the
    // first and sends 25 again. Confirming both leaves 25 and not 50, because the value is a
    // total. The third 25 in the list is the failed report from above.
    GameServices::script().holdReports = true;
    social.reportAchievement("four");
    social.reportAchievement("four");  // sent before the first answer: same percentage
    // Releasing alone is not enough; the queue must still be drained for the decorator to see the
    // answers.
    GameServices::ReleaseHeld();
    answer();
    EXPECT_EQ(sentFor("four"), (std::vector<double>{25, 25, 25}));
    EXPECT_EQ(social.achievementProgress().at("four"), 25.0);
}

// An identifier without settings and one with zero steps are treated alike: nothing goes to the
// services and a single analytics event names the achievement.
TEST_F(SocialDecoratorTest, AchievementWithoutUsableSettingsSendsAnAnalyticsError) {
    for (const char* id : {"unknown", "broken"}) {
        SCOPED_TRACE(id);
        analytics->Clear();
        social.reportAchievement(id);
        answer();
        EXPECT_TRUE(sentFor(id).empty());
        ASSERT_EQ(analytics->events().size(), 1u);
        EXPECT_EQ(analytics->events()[0].message, "Cannot report progress of achievement '" + std::string(id) + "'.");
    }
}

TEST_F(SocialDecoratorTest, NotSignedInReportsNothing) {
    // Undoes the sign-in made by SetUp. Every call below must then return quietly, with nothing
    // sent and no Info or Error line.
    GameServices::Reset();
    social.reportAchievement(SocialAchievements::achievement_armored);
    social.reportTopScore(50);
    social.reportQuickRaceScore(1);
    social.showAchievements();
    social.showLeaderboard(SocialLeaderboards::leaderboard_medal_table);
    social.signOut();
    answer();
    EXPECT_TRUE(GameServices::sent().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Info), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(SocialDecoratorTest, QuickRaceSendsOnlyBetterPointsForPositionsOneToSix) {
    // Second place is worth 6 points and first place 9, so both are sent in turn. Third place
    // comes after the best of 9 and is dropped as lower; 0, 7 and -1 lie outside the six scoring
    // positions.
    for (int position : {2, 1, 3, 0, 7, -1}) {
        social.reportQuickRaceScore(position);
        answer();
    }
    EXPECT_EQ(sentFor(SocialLeaderboards::leaderboard_quick_race_standings), (std::vector<double>{6, 9}));
    EXPECT_EQ(social.scoreQuickRace(), 9);
    EXPECT_EQ(engine::Preferences::GetInt("social.scoreQuickRace"), 9);
}

TEST_F(SocialDecoratorTest, MedalTableBestCountsOnlyOnceTheServicesTookIt) {
    social.reportTopScore(40);
    answer();
    social.reportTopScore(40);  // equal: not sent again
    answer();
    GameServices::script().reportsFail = true;
    social.reportTopScore(55);
    answer();
    // The refused 55 must not become the best. If it did, the second attempt below would count as
    // equal and never be sent.
    EXPECT_EQ(social.scoreTop(), 40);
    EXPECT_TRUE(log.contains(
        "Request to report score to leaderboard with GID= leaderboard_medal_table failed, Error= The request failed.",
        engine::LogLevel::Error));
    GameServices::script().reportsFail = false;
    social.reportTopScore(55);  // the failed one did not count as sent
    answer();
    EXPECT_EQ(sentFor(SocialLeaderboards::leaderboard_medal_table), (std::vector<double>{40, 55, 55}));
    EXPECT_EQ(social.scoreTop(), 55);
    EXPECT_EQ(engine::Preferences::GetInt("social.scoreTop"), 55);
}

TEST_F(SocialDecoratorTest, SignInFollowsTheStoredPermission) {
    GameServices::Reset();
    // A stored 0 stops a sign-in requested with false: there is a warning, but the callback is not
    // called. Passing true overrides the refusal, and 1 is stored after the sign-in.
    engine::Preferences::SetInt("social.loginGranted", 0);
    engine::Preferences::SetInt("social.scoreTop", 40);
    int calls = 0;
    bool result = false;
    auto callback = [&](bool ok) {
        ++calls;
        result = ok;
    };

    social.authenticate(callback, false);
    answer();
    EXPECT_TRUE(log.contains("Login permissions don't granted.", engine::LogLevel::Warning));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(social.isAuthenticated());
    EXPECT_EQ(social.scoreTop(), 40);  // the bests load even when sign-in stops

    social.authenticate(callback, true);
    answer();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(social.isAuthenticated());
    EXPECT_EQ(engine::Preferences::GetInt("social.loginGranted"), 1);
    // Equal to the best loaded from the preferences, so nothing is sent although this process has
    // not reported any score yet.
    social.reportTopScore(40);
    answer();
    EXPECT_TRUE(GameServices::sent().empty());
}

TEST_F(SocialDecoratorTest, ASignInKeptFromAnEarlierSessionNeverReportsBelowTheStoredBest) {
    // Signed in at start by the services themselves: authenticate() has not run in this process.
    engine::Preferences::SetInt("social.scoreTop", 40);
    engine::Preferences::SetInt("social.scoreQuickRace", 9);
    EXPECT_FALSE(social.hasSignedInThisRun());
    // Both reports are below the stored bests: 30 against 40, and second place with 6 points
    // against 9. They must be held back even though no sign-in of this run has loaded those bests.
    social.reportTopScore(30);
    social.reportQuickRaceScore(2);
    answer();
    EXPECT_TRUE(GameServices::sent().empty());
    EXPECT_EQ(engine::Preferences::GetInt("social.scoreTop"), 40);
    EXPECT_EQ(engine::Preferences::GetInt("social.scoreQuickRace"), 9);
    // No permission has been stored in this test, and a sign-in requested with false still goes
    // ahead. A null callback is allowed.
    social.authenticate(nullptr, false);
    answer();
    answer();
    EXPECT_TRUE(social.hasSignedInThisRun());
}

TEST_F(SocialDecoratorTest, SignInLoadsTheProgressTableOrLogsWhyNot) {
    social.reportAchievement("four");
    answer();
    // A second decorator starts with an empty table, so the 25 found below can only come from the
    // services. It is destroyed before TearDown drains the queue, so its answers have to be
    // delivered within the test.
    SocialDecorator fresh;
    fresh.authenticate(nullptr, false);
    answer();
    answer();
    EXPECT_EQ(fresh.achievementProgress().at("four"), 25.0);

    GameServices::script().achievementsLoadFails = true;
    fresh.authenticate(nullptr, false);
    answer();
    answer();
    EXPECT_TRUE(log.contains("Couldn't load achievement list with error = Achievements are unavailable",
                             engine::LogLevel::Error));

    GameServices::Reset();
    // Set after Reset so that the refusal is still in force when authenticate runs.
    GameServices::script().signInGranted = false;
    // Starts as true, so finding false proves that the callback ran.
    bool result = true;
    fresh.authenticate([&](bool ok) { result = ok; }, false);
    answer();
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.contains("Sign-In Failed with error The user refused to sign in", engine::LogLevel::Error));
}

TEST_F(SocialDecoratorTest, ViewsAndSignOutLogTheirOutcome) {
    GameServices::script().viewError = "closed by user";
    social.showAchievements();
    social.showLeaderboard(SocialLeaderboards::leaderboard_medal_table);
    GameServices::script().signOutFails = true;
    social.signOut();
    answer();
    EXPECT_TRUE(log.contains("Error= closed by user.", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("Leaderboard view dismissed: closed by user", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("Request to signout local user failed:cSigning out failed", engine::LogLevel::Error));
    // A failed sign-out leaves the user signed in; only the successful one below changes that.
    EXPECT_TRUE(social.isAuthenticated());

    GameServices::script().signOutFails = false;
    social.signOut();
    answer();
    EXPECT_TRUE(log.contains("Local user is signed out successfully!"));
    EXPECT_FALSE(social.isAuthenticated());
}

}  // namespace
}  // namespace velmora
