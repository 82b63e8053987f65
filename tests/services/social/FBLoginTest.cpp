/*
 * Drives login, publish permission and logout against a scripted social network and a loopback
 * backend, and checks what each leaves behind. A test first sets the script, picture files or
 * stored session, then calls FBLogin::init(), prompts if it needs to, and runs frames until the
 * answers are in. The results are read from three places: FBLogin's own state, the user and
 * friends held by FBDataManager, and the queries the network recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialTestSupport.h"
#include "engine/core/MainThreadQueue.h"
#include "services/social/FBDataManager.h"
#include "services/social/FBGraph.h"
#include "services/social/FBLogin.h"

namespace velmora {
namespace {

using engine::sdk::SocialNetwork;
using engine::sdk::SocialScript;

class FBLoginTest : public ::testing::Test, public social_test::SocialFixture {};

struct LoginCase {
    const char* name;
    bool initFails;
    SocialScript::Login login;
    bool loggedIn;
    const char* error;  // logged as an error, or empty
};

// Each outcome in a run of its own: nothing of one login may help the next.
class FBLoginOutcomeTest : public FBLoginTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(FBLoginOutcomeTest, LoginOutcomesAndWhatEachOneReads) {
    const LoginCase& c = GetParam();
    SocialNetwork::script().initFails = c.initFails;
    SocialNetwork::script().login = c.login;
    WritePicture("a");
    WritePicture("b");

    FBLogin::init(nullptr);
    Settle(2);
    int calledBack = 0;
    FBLogin::PromptForLogin([&] { ++calledBack; });
    // Runs the queued main-thread work without ticking a frame, so the check below still finds the
    // dialog open. A Settle() here would let the answer arrive and put the time scale back to 1.
    engine::MainThreadQueue::Drain();
    // The dialog covers the game: the game stands still until it is answered.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Settle();

    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(calledBack, 1);
    EXPECT_EQ(FBLogin::isLoggedIn(), c.loggedIn);
    // An empty text means that no error at all may be logged, so a cancelled login has to stay
    // silent.
    if (*c.error) EXPECT_TRUE(log.contains(c.error, engine::LogLevel::Error));
    else EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    const auto& queries = SocialNetwork::queries();
    const bool readProfile = std::find(queries.begin(), queries.end(), FBGraph::kPlayerInfoQuery) != queries.end();
    EXPECT_EQ(readProfile, c.loggedIn);
    EXPECT_EQ(FBDataManager::instance().user != nullptr, c.loggedIn);
    EXPECT_EQ(FBDataManager::instance().userId(), c.loggedIn ? "me-1" : "");
    if (c.loggedIn) {
        // Only the fact of a session is kept between runs, never its token.
        const auto session = engine::FileSystem::ReadAllText(engine::FileSystem::DataPath("social-session.json"));
        ASSERT_TRUE(session.has_value());
        EXPECT_EQ(nlohmann::json::parse(*session), nlohmann::json({{"loggedIn", true}}));
    }
}

// The init_fails row scripts a granted login, so only the failed initialisation can keep the
// player logged out. The names become part of the test names, which is why they hold only letters
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FBLoginOutcomeTest,
    ::testing::Values(LoginCase{"granted", false, SocialScript::Login::Granted, true, ""},
                      LoginCase{"cancelled", false, SocialScript::Login::Cancelled, false, ""},
                      LoginCase{"failed", false, SocialScript::Login::Failed, false, "The login failed"},
                      LoginCase{"init_fails", true, SocialScript::Login::Granted, false,
                                "Failed to Initialize the Facebook SDK"}),
    [](const ::testing::TestParamInfo<LoginCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FBLoginTest, AStoredSessionIsReadAtStartAndLogoutKeepsTheCache) {
    SocialNetwork::SetLoggedIn(true);
    FBLogin::init(nullptr);
    // The score request is the signal to wait for: the user and friends checked below must already
    // be stored when it goes out.
    ASSERT_TRUE(PumpUntil([&] { return PostedTo("score-get.php").size() == 1; }));
    EXPECT_EQ(SocialNetwork::activationCount(), 1);
    ASSERT_NE(FBDataManager::instance().user, nullptr);
    EXPECT_EQ(FBDataManager::instance().user->name(), "Ada Quill");
    EXPECT_EQ(FBDataManager::instance().GetFriends(), (std::vector<std::string>{"a", "b"}));

    FBLogin::logOut();
    EXPECT_FALSE(FBLogin::isLoggedIn());
    // userId() is blank although the cached user remains, so a non-null user does not mean that
    // somebody is logged in.
    EXPECT_EQ(FBDataManager::instance().userId(), "");
    // Screens test isLoggedIn themselves; the data stays for the next login.
    EXPECT_EQ(FBDataManager::instance().GetFriends().size(), 2u);
    EXPECT_NE(FBDataManager::instance().user, nullptr);
}

TEST_F(FBLoginTest, PublishLoginAddsThePermissionWithoutReadingAgain) {
    SocialNetwork::SetLoggedIn(true);
    FBLogin::init(nullptr);
    Settle();
    EXPECT_FALSE(FBLogin::HavePublishActions());
    // Counted after the start-up reads have settled, so any query added later would come from the
    // publish prompt.
    const auto before = SocialNetwork::queries().size();
    int calledBack = 0;
    FBLogin::PromptForPublish([&] { ++calledBack; });
    Settle();
    EXPECT_EQ(calledBack, 1);
    EXPECT_TRUE(FBLogin::HavePublishActions());
    EXPECT_EQ(SocialNetwork::queries().size(), before);
}

}  // namespace
}  // namespace velmora
