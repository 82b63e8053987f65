/*
 * Follows the friends' standings from login to storage against a scripted social network and a
 * test server. A login loads the friend list and pictures, then posts to startup.php; an accepted
 * answer leads to a post to score-get.php, whose reply is stored and announced through an event.
 * The tests run the whole chain or enter it midway, by calling a refresh or a reply handler
 * directly. What was asked is judged by the recorded posts and queries, and what came back by the
 * stored friends, the event count and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialTestSupport.h"
#include "services/social/FBDataManager.h"
#include "services/social/FBGraph.h"
#include "services/social/FBLogin.h"

namespace velmora {
namespace {

using engine::sdk::SocialNetwork;

// One body answers both posts: the startup step goes by the status, and the score step takes the
// friends.
constexpr const char* kStandings =
    R"({"id":"me-1","status":"fetched","friends":[)"
    R"({"id":"a","track":4,"gold":3,"silver":4,"copper":4,"collectable":1},)"
    R"({"id":"b","track":9,"gold":8,"silver":8,"copper":9,"collectable":0}]})";

class FBDataManagerTest : public ::testing::Test, public social_test::SocialFixture {
protected:
    FBDataManagerTest() {
        WritePicture("a");
        WritePicture("b");
        // Stays the server's answer until a test sets another one.
        server.Reply(200, kStandings);
    }
    /// A logged-in start: profile, friends and the refresh run as in the garage.
    void StartLoggedIn() {
        SocialNetwork::SetLoggedIn(true);
        FBLogin::init(nullptr);
        // Waiting for the stored standings means the whole chain has finished. A failed assertion
        // here leaves only this helper, so tests that need the standings check them again.
        ASSERT_TRUE(PumpUntil([&] { return manager().friends().has_value(); }));
    }
    FBDataManager& manager() { return FBDataManager::instance(); }
};

TEST_F(FBDataManagerTest, AuthenticatedRefreshStoresTheStandingsAndTellsTheGarage) {
    int raised = 0;
    manager().friendsProgressUpdated.Add([&] { ++raised; });
    StartLoggedIn();

    const auto auth = PostedTo("startup.php");
    const auto scores = PostedTo("score-get.php");
    ASSERT_EQ(auth.size(), 1u);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(Field(auth[0], "id"), "me-1");
    EXPECT_EQ(Field(scores[0], "friends"), "a,b");
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(manager().friends().has_value());
    // The counts of "b" in the reply give 32 + 24 + 18 = 74.
    EXPECT_EQ(manager().getUserDataByIdentifier("b")->cups(), 8 * 4 + 8 * 3 + 9 * 2);
    // Looks for the friend whose track number is exactly the one given: 4 belongs to "a", and 5
    // finds nobody although 4 and 9 exist.
    EXPECT_EQ(manager().getUserDataByProgress(4)->id, "a");
    EXPECT_FALSE(manager().getUserDataByProgress(5).has_value());
    EXPECT_EQ(manager().getUserByIdentifier("b")->id(), "b");
    EXPECT_EQ(manager().getUserByIdentifier("zz"), nullptr);
    EXPECT_NE(manager().getUserByIdentifier("a")->texture(), nullptr);
    // Nobody but the garage listens: a reply in another scene stores quietly.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The score request needs both an HTTP 200 and a status of added or fetched. A missing status
// stops the chain, and so does a good body that comes with a 500.
TEST_F(FBDataManagerTest, OnlyAddedOrFetchedGoesOnToTheScores) {
    struct Case {
        int status;
        const char* body;
        bool fetchesScores;
    };
    const std::vector<Case> cases = {
        {200, R"({"status":"added"})", true},
        {200, R"({"status":"fetched"})", true},
        {200, R"({"status":"error"})", false},
        {200, R"({"id":"me-1"})", false},
        {500, R"({"status":"fetched"})", false},
    };
    SocialNetwork::SetLoggedIn(true);
    // One friend has to be cached, because with an empty list no score request is posted even
    // after a good status.
    FBGraph::CacheFriends({nlohmann::json{{"id", "a"}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.Reply(c.status, c.body);
        // Posts pile up over the cases, so each one is judged by the increase.
        const auto before = PostedTo("score-get.php").size();
        const auto authBefore = PostedTo("startup.php").size();
        manager().updateFriendsState();
        ASSERT_TRUE(PumpUntil([&] { return PostedTo("startup.php").size() > authBefore; }));
        // When no request is expected there is nothing to wait for, so some frames are run to give
        // an unwanted one time to appear.
        if (c.fetchesScores) PumpUntil([&] { return PostedTo("score-get.php").size() > before; });
        else Settle(10);
        EXPECT_EQ(PostedTo("score-get.php").size() - before, c.fetchesScores ? 1u : 0u);
    }
}

TEST_F(FBDataManagerTest, AFailedScoreFetchKeepsTheEarlierStandings) {
    StartLoggedIn();
    ASSERT_TRUE(manager().friends().has_value());
    int raised = 0;
    manager().friendsProgressUpdated.Add([&] { ++raised; });

    // A null response stands for a failed fetch: no event, and the two friends stored earlier
    // remain.
    manager().getScoreRequestCallback(nullptr);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(manager().friends()->size(), 2u);

    // An empty friend list asks nothing of the server and stores the empty answer like any other.
    FBDataManager::friendList = std::vector<nlohmann::json>{};
    const auto before = PostedTo("score-get.php").size();
    // A response with its default status goes no further. Together with the fetched one after it,
    // that makes exactly one event below.
    manager().AuthenticateCallback(std::make_shared<BaseResponse>(BaseResponse{}));
    auto fetched = std::make_shared<BaseResponse>();
    fetched->status = BaseResponse::Status::FETCHED;
    manager().AuthenticateCallback(fetched);
    EXPECT_EQ(PostedTo("score-get.php").size(), before);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(manager().friends().has_value());
}

TEST_F(FBDataManagerTest, ASecondLoginListsEveryFriendTwiceButFetchesNoPictureAgain) {
    StartLoggedIn();
    // Counts the picture requests among all recorded graph queries; each comparison adds 0 or 1.
    const auto pictureQueries = [] {
        int n = 0;
        for (const auto& q : SocialNetwork::queries()) n += q.find("/picture") != std::string::npos;
        return n;
    };
    EXPECT_EQ(pictureQueries(), 2);
    FBLogin::PromptForLogin(nullptr);
    Settle();
    const auto scores = PostedTo("score-get.php");
    ASSERT_EQ(scores.size(), 2u);
    // The second login appends to the list instead of replacing it, so the server is sent each id
    // twice. The pictures are looked up by id and already loaded, so the query count stays at 2.
    EXPECT_EQ(Field(scores[1], "friends"), "a,b,a,b");
    EXPECT_EQ(pictureQueries(), 2);
}

TEST_F(FBDataManagerTest, FriendsReplyFailuresAndGaps) {
    // Without "data" the refresh still runs, with the friends cached before.
    FBGraph::CacheFriends({nlohmann::json{{"id", "a"}}});
    SocialNetwork::SetLoggedIn(true);
    SocialNetwork::script().friendsWithoutData = true;
    FBGraph::GetFriends();
    Settle();
    ASSERT_EQ(PostedTo("score-get.php").size(), 1u);
    EXPECT_EQ(Field(PostedTo("score-get.php")[0], "friends"), "a");

    // A graph error ends there: no refresh.
    SocialNetwork::script().friendsError = "Graph is down";
    FBGraph::GetFriends();
    Settle();
    EXPECT_TRUE(log.contains("Graph is down", engine::LogLevel::Error));
    // Still the one post from the refresh above, so the failed friends call added none.
    EXPECT_EQ(PostedTo("startup.php").size(), 1u);

    // A friend without a picture logs it and leaves no entry.
    SocialNetwork::script().friendsError.clear();
    SocialNetwork::script().friendsWithoutData = false;
    // No picture was written for this id, unlike "a" and "b" in the fixture.
    WriteData(nlohmann::json::array({{{"id", "nopic"}}}));
    FBGraph::GetFriends();
    Settle();
    EXPECT_TRUE(log.contains("LoadFriendImg: No Texture returned", engine::LogLevel::Error));
    EXPECT_FALSE(FBDataManager::friendImageTable.contains("nopic"));

    // Here the request itself fails, instead of succeeding without a texture. The log line then
    // has to name the friend concerned.
    SocialNetwork::script().pictureError = "Picture service down";
    WriteData(nlohmann::json::array({{{"id", "c"}}}));
    FBGraph::GetFriends();
    Settle();
    EXPECT_TRUE(log.contains("Picture service down: for friend c", engine::LogLevel::Error));
}

}  // namespace
}  // namespace velmora
