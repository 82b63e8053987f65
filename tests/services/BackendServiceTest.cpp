/*
 * Runs BackendService against a local test server and checks both directions of the traffic: the
 * path and fields a request posts, and what its callback receives for good, malformed, failed and
 * late replies. The fixture points the install settings at that server; a test then makes a
 * client, sets a reply where it needs one, sends, and runs engine frames until the callback has
 * set a flag. Some calls answer before they return, and those tests check the flag without running
 * a frame. The captured log is part of the result: the failure tests expect exactly one error
 * line, and the fixture checks after each test that neither the key nor the server address was
 * logged.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackendServer.h"
#include "ServicesTestSupport.h"
#include "support/UnusedPort.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/InstallSettings.h"
#include "services/backend/AuthenticationData.h"
#include "services/backend/BackendService.h"
#include "services/backend/ProgressCollection.h"
#include "services/backend/ReplayData.h"
#include "services/backend/SaveData.h"

namespace velmora {
namespace {

using services_test::BackendServer;

// A made-up key for this test only; it must never reach the log.
constexpr const char* kTestKey = "Qz7-test-K9";

/// MD5 through OpenSSL directly, so the client's signature is checked against an independent digest.
std::string referenceMd5(const std::string& text) {
    // EVP_Digest writes only as many bytes as the digest has and reports that number in length.
    // MD5 gives 16 bytes, so the loop below builds 32 hex digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Room for two hex digits and the terminating null. The zero padding in the format matters: a
    // byte of 10 must become "0a", not "a", or the text would be too short to match.
    char buf[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}

// Holds one server, engine and log capture per test. Members are built in the order they are
// declared and destroyed in reverse, and all of them exist before SetUp runs, so the settings
// written there go into the fresh data folder.
class BackendServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InstallSettings::Set("backend.url", server.baseUrl());
        engine::InstallSettings::Set("backend.key", kTestKey);
        // Two tests depend on this value: the reply delayed by 100 in the scene change test must
        // arrive within it, and the reply delayed by 3000 in the network failure test must miss
        // it.
        engine::InstallSettings::Set("backend.timeout", "0.5");
    }
    void TearDown() override {
        // Applies to every test of the fixture, so a new log message that quotes the request
        // address or the key fails here even when the test itself never looks at the log.
        for (const auto& e : log.entries()) {
            EXPECT_EQ(e.message.find(kTestKey), std::string::npos) << e.message;
            EXPECT_EQ(e.message.find("127.0.0.1"), std::string::npos) << e.message;
        }
    }

    // Each call creates a new game object with its own component. The pointer is borrowed and
    // never deleted by the tests. Tests that change the settings do so before they call this.
    BackendService* makeClient() {
        return engine::GameObject::Create("BackendService")->AddComponent<BackendService>();
    }
    // Returns false when PumpUntil reaches its frame limit. Callers keep the flag in a shared
    // pointer that the callback copies, so the flag lives as long as either side needs it.
    bool pumpUntilAnswered(const std::shared_ptr<bool>& answered) {
        return services_test::PumpUntil(engine, [&] { return *answered; });
    }

    // Declared first so that it is destroyed last: the folder and its settings stay in place while
    // the server and the engine shut down.
    services_test::TempDataDir dataDir;
    BackendServer server;
    engine::Engine engine;
    engine::LogCapture log;
};

using Send = std::function<void(BackendService&, BackendService::Callback<BaseResponse>)>;
// One call and exactly what the server must receive for it. The text in signedText is what
// precedes the key in the MD5 input; for SetScore with id 7781 and track 13 it is "7781" followed
// by "13", giving "778113".
struct RequestCase {
    const char* name;
    Send send;
    const char* path;
    BackendServer::Fields fields;  // without "hash"
    std::string signedText;        // empty: no "hash" is sent
};

// All cases share one client and one server, so the posted requests pile up from case to case. No
// reply is set, which means the server's default answer has to map to the FETCHED status.
TEST_F(BackendServiceTest, EachRequestPostsItsFieldsInOrderWithTheHashLast) {
    // Quotes, an ampersand, an equals sign, a space and a non-ASCII letter would all break a form
    // body that is not encoded properly. The server must give back this same text as one field.
    const std::string data = R"({"coins": 10}&x=y é)";
    // The parameter b is declared auto, so its type is dependent and the member template calls
    // need the template keyword. Reading scores or a save carries no hash, while reading a replay
    // does. The replay hash covers id and track only, so neither time nor data changes it.
    const std::vector<RequestCase> cases = {
        {"Authenticate", [](auto& b, auto cb) { b.template Authenticate<BaseResponse>("7781", cb); },
         "/resources/vl/startup.php", {{"id", "7781"}}, "7781"},
        {"GetScore", [](auto& b, auto cb) { b.template GetScore<BaseResponse>("7781", {"a1", "b2", "c3"}, cb); },
         "/resources/vl/score-get.php", {{"id", "7781"}, {"friends", "a1,b2,c3"}}, ""},
        {"SetScore", [](auto& b, auto cb) { b.template SetScore<BaseResponse>("7781", 13, 9, 11, -12, 4, cb); },
         "/resources/vl/score-set.php",
         {{"id", "7781"}, {"track", "13"}, {"gold", "9"}, {"silver", "11"}, {"copper", "-12"}, {"collectable", "4"}},
         "778113"},
        {"GetSave", [](auto& b, auto cb) { b.template GetSave<BaseResponse>("7781", cb); },
         "/resources/vl/save-get.php", {{"id", "7781"}}, ""},
        {"SetSave", [&](auto& b, auto cb) { b.template SetSave<BaseResponse>("7781", data, cb); },
         "/resources/vl/save-set.php", {{"id", "7781"}, {"data", data}}, "7781"},
        {"GetReplay", [](auto& b, auto cb) { b.template GetReplay<BaseResponse>("7781", 5, cb); },
         "/resources/vl/replay-get.php", {{"id", "7781"}, {"track", "5"}}, "77815"},
        {"SetReplay", [](auto& b, auto cb) { b.template SetReplay<BaseResponse>("7781", 5, 93120, "r&d", cb); },
         "/resources/vl/replay-set.php", {{"id", "7781"}, {"track", "5"}, {"time", "93120"}, {"data", "r&d"}}, "77815"},
    };
    auto* client = makeClient();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        auto answered = std::make_shared<bool>(false);
        std::shared_ptr<BaseResponse> reply;
        c.send(*client, [answered, &reply](std::shared_ptr<BaseResponse> r) {
            reply = std::move(r);
            *answered = true;
        });
        ASSERT_TRUE(pumpUntilAnswered(answered));
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->status, BaseResponse::Status::FETCHED);

        const auto posted = server.posted();
        // Exactly one new request per case: a repeated send would already fail here, before the
        // fields are compared.
        ASSERT_EQ(posted.size(), i + 1);
        EXPECT_EQ(posted.back().path, c.path);
        BackendServer::Fields expected = c.fields;
        // The fields are compared as an ordered list, so appending the hash here also requires it
        // to be the last field sent. GetReplay, for example, expects the MD5 of "77815" followed
        // by the key.
        if (!c.signedText.empty()) expected.emplace_back("hash", referenceMd5(c.signedText + kTestKey));
        EXPECT_EQ(posted.back().fields, expected);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// With an empty friends list the callback runs inside GetScore itself, so a plain local flag is
// enough and no frame is needed before it is checked. The answer is a default record, not null,
// and its friends member has no value, which differs from an empty list.
TEST_F(BackendServiceTest, GetScoreWithoutFriendsAnswersBeforeReturningAndSendsNothing) {
    auto* client = makeClient();
    std::shared_ptr<ProgressCollection> reply;
    bool answered = false;
    client->GetScore<ProgressCollection>("7781", {}, [&](std::shared_ptr<ProgressCollection> r) {
        reply = std::move(r);
        answered = true;
    });
    ASSERT_TRUE(answered);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->id, "");
    EXPECT_EQ(reply->status, "");
    EXPECT_FALSE(reply->friends.has_value());
    // A few frames give a request started by mistake the chance to show up before the two checks
    // that nothing was sent.
    engine.RunFrames(5);
    EXPECT_TRUE(server.posted().empty());
    EXPECT_EQ(engine::HttpClient::activeCount(), 0);
}

// The mapped flag decides which expectations count. When it is true, expectStatus is compared;
// when false, expectStatus is null and never read, and expectError must occur somewhere in the
// single error line.
struct ReplyCase {
    const char* name;
    int status;
    std::string body;
    bool mapped;
    const char* expectStatus;
    std::string expectError;  // the one error line, empty when none
};

TEST_F(BackendServiceTest, RepliesMapOntoTheRecordOrGiveNull) {
    // Far longer than the 512 characters an error line may quote. Because the expected text has a
    // bracket on both sides of its 512 letters, an excerpt of 511 or 513 would not match.
    const std::string longBody(2000, 'x');
    // A missing status becomes an empty string and unknown keys are ignored, but a status of the
    // wrong type rejects the whole reply. The 404 case carries a body that would map, which shows
    // that the HTTP status decides first.
    const std::vector<ReplyCase> cases = {
        {"valid", 200, R"({"id":"7781","status":"updated","time":2.5,"data":"saved text"})", true, "updated", ""},
        {"missing status", 200, R"({"id":"7781","data":"saved text"})", true, "", ""},
        {"extra keys", 200, R"({"status":"added","data":"saved text","rank":[1,2],"more":{"a":1}})", true, "added", ""},
        {"not JSON", 200, "<html>busy</html>", false, nullptr, "invalid literal; last read: '<' [<html>busy</html>]"},
        {"long body cut", 200, longBody, false, nullptr, "[" + std::string(512, 'x') + "]"},
        {"array", 200, "[1,2]", false, nullptr, "Exception: JSON text is not an object but array [[1,2]]"},
        {"wrong kind", 200, R"({"status":5})", false, nullptr, "Exception: JSON field 'status'"},
        {"404 with JSON", 404, R"({"status":"fetched","data":"saved text"})", false, nullptr, "HTTP error 404"},
        {"500", 500, R"({"status":"error"})", false, nullptr, "HTTP error 500"},
    };
    auto* client = makeClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the previous case, so the count of one error below belongs to this
        // case alone.
        log.clear();
        server.Reply(c.status, c.body);
        auto answered = std::make_shared<bool>(false);
        std::shared_ptr<SaveData> reply;
        client->GetSave<SaveData>("7781", [answered, &reply](std::shared_ptr<SaveData> r) {
            reply = std::move(r);
            *answered = true;
        });
        ASSERT_TRUE(pumpUntilAnswered(answered));
        const auto errors = log.messages(engine::LogLevel::Error);
        if (c.mapped) {
            ASSERT_NE(reply, nullptr);
            EXPECT_EQ(reply->status, c.expectStatus);
            EXPECT_EQ(reply->data, "saved text");
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_EQ(reply, nullptr);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.expectError), std::string::npos) << errors[0];
            // With status 200 the failure comes from reading the body, so the line starts with
            // "Exception: " and ends with the quoted body in brackets. Searching backwards from
            // position 0 can match only at the start, which makes rfind a prefix test.
            if (c.status == 200) {
                EXPECT_EQ(errors[0].rfind("Exception: ", 0), 0u) << errors[0];
                EXPECT_EQ(errors[0].back(), ']');
            }
            // Allows 512 characters of quoted body plus 200 for the message around it.
            EXPECT_LE(errors[0].size(), 512u + 200u);
        }
    }
}

// Separates three outcomes: a missing or null friends key leaves the optional without a value, an
// empty array gives a value with no entries, and a filled array is mapped entry by entry.
TEST_F(BackendServiceTest, FriendsListIsAbsentEmptyOrMapped) {
    auto* client = makeClient();
    // Asks for one friend because an empty list would be answered without a request. It uses
    // EXPECT rather than ASSERT since ASSERT returns without a value, which a lambda that returns
    // the reply cannot do.
    auto fetch = [&](const std::string& body) {
        server.Reply(200, body);
        auto answered = std::make_shared<bool>(false);
        std::shared_ptr<ProgressCollection> reply;
        client->GetScore<ProgressCollection>("7781", {"a"}, [answered, &reply](std::shared_ptr<ProgressCollection> r) {
            reply = std::move(r);
            *answered = true;
        });
        EXPECT_TRUE(pumpUntilAnswered(answered));
        return reply;
    };
    auto none = fetch(R"({"id":"7781","status":"fetched"})");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->friends.has_value());
    auto nulled = fetch(R"({"status":"fetched","friends":null})");
    ASSERT_NE(nulled, nullptr);
    EXPECT_FALSE(nulled->friends.has_value());
    auto empty = fetch(R"({"status":"fetched","friends":[]})");
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->friends.has_value());
    EXPECT_TRUE(empty->friends->empty());
    auto two = fetch(R"({"status":"fetched","friends":[
        {"id":"a","status":"fetched","time":0,"track":7,"gold":3,"silver":5,"copper":6,"collectable":2},
        {"id":"b","track":1}]})");
    ASSERT_NE(two, nullptr);
    ASSERT_TRUE(two->friends.has_value());
    ASSERT_EQ(two->friends->size(), 2u);
    EXPECT_EQ((*two->friends)[0].ToString(), "{ id=a, track=7, gold=3, silver=5, copper=6, collectable=2 }");
    // Gold counts 4, silver 3, copper 2 and a collectable 1, so this entry is worth 12 + 15 + 12 +
    // 2 = 41.
    EXPECT_EQ((*two->friends)[0].cups(), 3 * 4 + 5 * 3 + 6 * 2 + 2);
    EXPECT_EQ((*two->friends)[1].ToString(), "{ id=b, track=1, gold=0, silver=0, copper=0, collectable=0 }");
    // One entry with text where a number belongs makes the whole reply null; the list is not
    // returned with that entry left out.
    auto bad = fetch(R"({"status":"fetched","friends":[{"id":"a","gold":"many"}]})");
    EXPECT_EQ(bad, nullptr);
}

// The numbers are all different, so two swapped constructor arguments would show in the text. The
// cups come to 12 + 12 + 10 + 6 = 40, and status and time, which the constructor does not take,
// keep their defaults.
TEST_F(BackendServiceTest, ProgressDataBuiltLocally) {
    const ProgressData own("1", 2, 3, 4, 5, 6);
    EXPECT_EQ(own.ToString(), "{ id=1, track=2, gold=3, silver=4, copper=5, collectable=6 }");
    EXPECT_EQ(own.cups(), 3 * 4 + 4 * 3 + 5 * 2 + 6);
    EXPECT_EQ(own.status, "");
    EXPECT_EQ(own.time, 0.0f);
}

TEST_F(BackendServiceTest, NetworkFailuresGiveNullAndOneErrorWithoutTheAddress) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* error;
    };
    const int closedPort = testsupport::UnusedLoopbackPort();
    const std::vector<Case> cases = {
        {"refused connection",
         [&] { engine::InstallSettings::Set("backend.url", "http://127.0.0.1:" + std::to_string(closedPort)); },
         "<backend>"},
        {"silent past the time-out",
         [&] {
             // The previous case left the address at the closed port, so it has to be set back
             // before the delayed reply can matter.
             engine::InstallSettings::Set("backend.url", server.baseUrl());
             server.Reply(200, R"({"status":"fetched"})", 3000);
         },
         "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.arrange();
        // Made after arrange() so that the client is created with this case's settings in place.
        auto* client = makeClient();
        auto answered = std::make_shared<bool>(false);
        bool gotNull = false;
        client->Authenticate<BaseResponse>("7781", [answered, &gotNull](std::shared_ptr<BaseResponse> r) {
            // Kept apart from the answered flag, so a callback that received a record is not
            // mistaken for one that received null.
            gotNull = r == nullptr;
            *answered = true;
        });
        ASSERT_TRUE(pumpUntilAnswered(answered));
        EXPECT_TRUE(gotNull);
        const auto errors = log.messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// The request is rejected inside SetScore: the callback has run with null by the time the call
// returns, and no transfer is started. Plain http is refused here for another host although the
// fixture's own server is accepted.
TEST_F(BackendServiceTest, UnusableSettingsFailAtOnceWithoutAConnection) {
    struct Case {
        const char* name;
        const char* url;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"no address", "", kTestKey},
        {"plain http to another host", "http://example.org/", kTestKey},
        {"other scheme", "ftp://127.0.0.1/", kTestKey},
        {"no key", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Written anew for each case because the one before left a bad value. A null url means the
        // working server address, so that in the last case only the key is missing.
        engine::InstallSettings::Set("backend.url", c.url ? std::string(c.url) : server.baseUrl());
        engine::InstallSettings::Set("backend.key", c.key);
        auto* client = makeClient();
        bool answered = false;
        bool gotNull = false;
        client->SetScore<BaseResponse>("7781", 3, 1, 1, 1, 0, [&](std::shared_ptr<BaseResponse> r) {
            gotNull = r == nullptr;
            answered = true;
        });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(gotNull);
        const auto errors = log.messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The message has to name the script that failed so the log stays useful, but not the host
        // it was meant for.
        EXPECT_NE(errors[0].find("score-set.php"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("example.org"), std::string::npos) << errors[0];
        engine.RunFrames(3);
        EXPECT_EQ(engine::HttpClient::activeCount(), 0);
    }
    EXPECT_TRUE(server.posted().empty());
}

// With a null callback the body is not mapped, so a reply that is not JSON logs nothing. An HTTP
// error is still logged once.
TEST_F(BackendServiceTest, WithoutACallbackTheRequestGoesOutAndOnlyTransferErrorsAreLogged) {
    auto* client = makeClient();
    server.Reply(200, "<html>not mapped</html>");
    client->SetScore<BaseResponse>("7781", 3, 1, 1, 1, 0, nullptr);
    ASSERT_TRUE(services_test::PumpUntil(engine, [&] { return server.posted().size() == 1; }));
    // The server records the request before the client has finished with the answer, so the wait
    // above alone would be too early to judge the log.
    ASSERT_TRUE(services_test::PumpUntil(engine, [] { return engine::HttpClient::activeCount() == 0; }));
    engine.RunFrames(3);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);

    server.Reply(500, "{}");
    client->SetScore<BaseResponse>("7781", 3, 1, 1, 1, 0, nullptr);
    ASSERT_TRUE(services_test::PumpUntil(engine, [&] { return log.count(engine::LogLevel::Error) == 1; }));
    EXPECT_TRUE(log.contains("HTTP error 500", engine::LogLevel::Error));
}

TEST_F(BackendServiceTest, ReplyReachesItsCallerAfterASceneChange) {
    auto* client = makeClient();
    // The delay keeps the reply outstanding until after the scene switch below.
    server.Reply(200, R"({"status":"added"})", 100);
    auto answered = std::make_shared<bool>(false);
    std::string status;
    client->Authenticate<AuthenticationData>("7781", [answered, &status](std::shared_ptr<AuthenticationData> r) {
        // The word "null" tells a lost record apart from one whose status is empty.
        status = r ? r->status : "null";
        *answered = true;
    });
    engine::SceneManager::RegisterBuilder("Other", [](engine::Scene&) {});
    engine.switchSceneNow("Other");
    ASSERT_TRUE(pumpUntilAnswered(answered));
    EXPECT_EQ(status, BaseResponse::Status::ADDED);
}

}  // namespace
}  // namespace velmora
