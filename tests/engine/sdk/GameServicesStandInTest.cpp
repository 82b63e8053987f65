/*
 * Signs in, reports progress and scores, and opens views on a game services layer that answers
 * through the main thread queue and keeps its state in a JSON file. A callback is checked only
 * after MainThreadQueue::Drain has run. The state is static, so the tests that use it reset it at
 * both ends; the last test only loads settings files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/FileSystem.h"
#include "engine/sdk/gameservices/GameServices.h"
#include "engine/sdk/gameservices/GameServicesSettings.h"

#ifndef VELMORA_SOURCE_DIR
// Used when the build does not define the source folder; the settings path is then relative to the
// working directory.
#define VELMORA_SOURCE_DIR "."
#endif

namespace engine::sdk {
namespace {

TEST(GameServicesStandInTest, SignInProgressAndBestsSurviveARestart) {
    sdk_test::TempDataDir dir;
    GameServices::Reset();
    bool signedIn = false;
    GameServices::Authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    EXPECT_FALSE(GameServices::isAuthenticated());  // answers come later, on the main thread
    MainThreadQueue::Drain();
    ASSERT_TRUE(signedIn);
    GameServices::ReportAchievementProgress("a", 50, nullptr);
    // 133 is above the top of the scale and comes back as 100 after the restart.
    GameServices::ReportAchievementProgress("a", 133, nullptr);
    GameServices::ReportScore("board", 40, nullptr);
    // A lower score must not replace a better one: the file still holds 40.
    GameServices::ReportScore("board", 30, nullptr);
    MainThreadQueue::Drain();

    GameServices::Reset();  // as if the game started again
    EXPECT_TRUE(GameServices::isAuthenticated());
    std::vector<GameServices::Progress> loaded;
    GameServices::LoadAchievements([&](const auto& list, const std::string&) {
        // The list can be absent, so it is tested before it is copied.
        if (list) loaded = *list;
    });
    MainThreadQueue::Drain();
    // Both reports were for "a", so they make one entry.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].percentCompleted, 100.0);
    const auto state = FileSystem::ReadAllText(dir.path() + "/gameservices.json");
    ASSERT_TRUE(state.has_value());
    EXPECT_NE(state->find("\"board\": 40"), std::string::npos) << *state;
    GameServices::Reset();
}

TEST(GameServicesStandInTest, ScriptedFailuresHeldAnswersAndLoggedViews) {
    sdk_test::TempDataDir dir;
    GameServices::Reset();
    LogCapture log;
    GameServices::SetSignedIn(true);
    // While this is set, draining the queue brings no answer; the report waits until ReleaseHeld.
    GameServices::script().holdReports = true;
    std::vector<bool> answers;
    GameServices::ReportScore("board", 1, [&](bool ok, const std::string&) { answers.push_back(ok); });
    MainThreadQueue::Drain();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(GameServices::heldCount(), 1);
    // Set after the report was made and before its release, and the answer is still a failure: the
    // result is decided on release.
    GameServices::script().reportsFail = true;
    GameServices::ReleaseHeld();
    MainThreadQueue::Drain();
    EXPECT_EQ(answers, std::vector<bool>{false});

    // Starts with a text the view does not send, so a callback that did not run cannot pass for
    // one with an empty error.
    std::string closedWith = "?";
    GameServices::script().viewError = "dismissed";
    GameServices::ShowLeaderboardUI("board", LeaderboardTimeScope::AllTime, [&](const std::string& e) { closedWith = e; });
    MainThreadQueue::Drain();
    EXPECT_EQ(closedWith, "dismissed");
    EXPECT_TRUE(log.contains("GameServices: the leaderboard view 'board' (all time) would open here"));
    GameServices::Reset();
}

TEST(GameServicesStandInTest, TheGamesSettingsFileNamesEveryAchievementWithItsSteps) {
    const auto settings = GameServicesSettings::LoadFile(std::string(VELMORA_SOURCE_DIR) + "/content/data/gameservices.json");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->achievements.size(), 13u);
    for (const auto& a : settings->achievements) EXPECT_GE(a.steps, 1) << a.globalId;
    EXPECT_NE(settings->FindLeaderboard("leaderboard_medal_table"), nullptr);
    EXPECT_NE(settings->FindLeaderboard("leaderboard_quick_race_standings"), nullptr);
    // Created after the good load, so the one error counted below comes from the missing file.
    LogCapture log;
    EXPECT_FALSE(GameServicesSettings::LoadFile("/nonexistent/gameservices.json").has_value());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine::sdk
