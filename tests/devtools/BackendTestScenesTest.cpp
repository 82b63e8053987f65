/*
 * Runs the two backend test components against a BackendServer that returns a prepared reply and
 * records what was posted. SetUp points the install settings at that server, Place() starts a
 * component, and ticking the engine moves its requests along. The tests then compare the posted
 * paths and fields and the captured warnings, so the wording and order of the log lines are part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devtools/BackendServiceStressTest.h"
#include "devtools/BackendServiceTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/console/DebugConsole.h"
#include "framework/services/ServiceManager.h"
#include "services/BackendServer.h"
#include "services/backend/BackendService.h"

namespace velmora {
namespace {

using engine::sdk::DebugConsole;
using Lines = std::vector<std::string>;

class BackendTestScenesTest : public ::testing::Test {
protected:
    // Address, key and dev mode must be set before a component is placed, since they decide where
    // it sends and whether it sends at all.
    void SetUp() override {
        DebugConsole::Reset();
        DebugConsole::SetDevMode(true);
        engine::InstallSettings::Set("backend.url", server.baseUrl());
        engine::InstallSettings::Set("backend.key", "Qz8-test-K4");
    }
    void TearDown() override {
        DebugConsole::Reset();
        // Keeps the address of this test's server from reaching later tests.
        engine::InstallSettings::Reload();
    }
    template <class T>
    T* Place(const std::function<void(T&)>& setup = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Test");
        // The object stays inactive while the component is added, so setup can change its fields
        // before it starts. Activating the object then starts it with those values.
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        if (setup) setup(*c);
        go->SetActive(true);
        return c;
    }
    /// Runs frames until `done` or about four seconds have passed.
    void RunUntil(const std::function<bool()>& done) {
        // The condition is checked before each frame, so nothing runs if it already holds. The
        // sleep gives the network transfers real time, which ticking alone would not. A timeout is
        // not reported here; the caller's own checks must catch it.
        for (int i = 0; i < 800 && !done(); ++i) {
            engine.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    Lines Paths() const {
        Lines out;
        for (const auto& p : server.posted()) out.push_back(p.path);
        return out;
    }
    Lines Warnings() const {
        Lines out;
        // Errors are left out; tests that expect one count it through the log directly.
        for (const auto& e : log.entries())
            if (e.level == engine::LogLevel::Warning) out.push_back(e.message);
        return out;
    }

    // Members are destroyed in reverse order, so the engine goes while the server is still there
    // to answer it.
    services_test::BackendServer server;
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(BackendTestScenesTest, TheChainSendsEveryRequestOnceAndLogsEachReply) {
    // The same reply serves all seven requests, so it carries both the data text and the friends
    // list.
    server.Reply(200, R"({"id":"7","status":"fetched","data":"stored text",
        "friends":[{"id":"2","track":5,"gold":1,"silver":2,"copper":3,"collectable":4}]})");
    engine::InstallSettings::Set(BackendServiceTest::kSaveUserSetting, "4242");
    auto* test = Place<BackendServiceTest>();
    EXPECT_EQ(ServiceManager::GetService<BackendService>(), test->_backendService.get());
    RunUntil([this] { return log.contains("Done"); });

    EXPECT_EQ(Paths(), (Lines{"/resources/vl/startup.php", "/resources/vl/replay-set.php", "/resources/vl/save-set.php",
                              "/resources/vl/score-set.php", "/resources/vl/replay-get.php", "/resources/vl/save-get.php",
                              "/resources/vl/score-get.php"}));
    const auto posted = server.posted();
    // Stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(posted.size(), 7u);
    // Fields are checked by position, so their order within a request is fixed too.
    EXPECT_EQ(posted[1].fields[3], (std::pair<std::string, std::string>{"data", "Replay 3600 ms for Track 1"}));
    EXPECT_EQ(posted[5].fields[0], (std::pair<std::string, std::string>{"id", "4242"}));
    EXPECT_EQ(posted[6].fields[1], (std::pair<std::string, std::string>{"friends", "1,2,3"}));
    // Set replies log only the status, get replies also the id and content. The separate friend
    // lines follow their own order, copper before gold, and not that of the JSON.
    EXPECT_EQ(Warnings(),
              (Lines{"AuthenticateResponse(): fetched", "SetReplayResponse(): fetched", "SetSaveResponse(): fetched",
                     "SetScoreResponse(): fetched", "GetReplayResponse(): 7 / fetched", "response.data = stored text",
                     "GetSaveResponse(): 7 / fetched", "response.data = stored text", "GetScoreResponse(): 7 / fetched",
                     "response.friends = [{ id=2, track=5, gold=1, silver=2, copper=3, collectable=4 }]",
                     "friend.id = 2", "friend.track = 5", "friend.copper = 3", "friend.silver = 2", "friend.gold = 1",
                     "Done"}));
}

TEST_F(BackendTestScenesTest, AFailedReplyEndsTheChain) {
    // The body reports a success while the HTTP status is 500. No warning is expected, so the
    // status code decides and the body is not logged as a reply.
    server.Reply(500, R"({"status":"added"})");
    Place<BackendServiceTest>();
    RunUntil([this] { return log.count(engine::LogLevel::Error) > 0; });
    // These extra frames give a wrongly continued chain the chance to send its second request.
    for (int i = 0; i < 20; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Paths(), (Lines{"/resources/vl/startup.php"}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(BackendTestScenesTest, AScoreReplyWithoutFriendsIsLoggedAsNull) {
    // The 600 characters must exceed kLoggedDataLimit, or the cut checked at the end would not
    // show.
    server.Reply(200, R"({"id":"1","status":"fetched","data":")" + std::string(600, 'x') + R"("})");
    Place<BackendServiceTest>();
    RunUntil([this] { return log.contains("Done"); });
    const Lines w = Warnings();
    // The size is unsigned, so subtracting 2 from a shorter list would wrap around.
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[w.size() - 2], "response.friends = null");
    EXPECT_EQ(w.back(), "Done");
    // Stored texts are cut for the log.
    EXPECT_EQ(w[5], "response.data = " + std::string(BackendServiceTest::kLoggedDataLimit, 'x'));
}

TEST_F(BackendTestScenesTest, NothingIsSentWithoutTheMockOrWithoutDev) {
    // Placed while dev mode is still on, so the switched-off mock is what stops it. The next two
    // are stopped by dev mode, and the warnings follow this order.
    Place<BackendServiceTest>([](BackendServiceTest& t) { t.mockFacebook = false; });
    DebugConsole::SetDevMode(false);
    Place<BackendServiceTest>();
    Place<BackendServiceStressTest>();
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(server.posted().empty());
    EXPECT_EQ(Warnings(), (Lines{"Not implemented", "BackendServiceTest needs --dev", "BackendServiceStressTest needs --dev"}));
}

TEST_F(BackendTestScenesTest, TheStressTestStoresZeroScoresForConsecutiveIds) {
    auto* test = Place<BackendServiceStressTest>();
    // One request per 0.05 s of game time.
    for (int i = 0; i < 3; ++i) engine.Tick(BackendServiceStressTest::kRequestInterval);
    EXPECT_TRUE(log.contains("BackendStressTest::insertData(): 100000"));
    RunUntil([this] { return server.posted().size() >= 4; });
    // Destroying the component ends the stream of requests, which would otherwise go on for as
    // long as the engine ticks.
    engine::Object::Destroy(test->gameObject());
    engine.Tick(BackendServiceStressTest::kRequestInterval);
    // Transfers run side by side, so they may arrive out of order.
    std::set<std::string> ids;
    for (const auto& p : server.posted()) {
        EXPECT_EQ(p.path, "/resources/vl/score-set.php");
        ids.insert(p.fields[0].second);
        // Field 0 is the id; the five after it are the score values, all sent as the text "0".
        for (std::size_t f = 1; f <= 5; ++f) EXPECT_EQ(p.fields[f].second, "0") << p.fields[f].first;
    }
    // More than four requests may have gone out by now, so only kFirstId to kFirstId + 3 are
    // required.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ids.count(std::to_string(BackendServiceStressTest::kFirstId + i)), 1u) << i;
}

}  // namespace
}  // namespace velmora
