#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/geo/LocalGeoLocation.h"
#include "framework/geo/GeoData.h"
#include "framework/geo/GeoLocationService.h"

using cobrill::GeoLocationService;
using namespace std::chrono_literals;

namespace {

// Mirrors the three callback arguments, so that an optional Answer can tell "no call yet" from a
// call that reported failure.
struct Answer {
    bool success = false, inList = false;
    std::string location;
};

class GeoLocationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply back for up to 300 × 5 ms = 1.5 s while `slow` is set. The lock is
            // taken after the wait, so reply() is not blocked meanwhile.
            for (int i = 0; i < 300 && slow && !stopping; ++i) std::this_thread::sleep_for(5ms);
            std::lock_guard lock(mutex);
            res.status = status;
            res.set_content(body, "application/json");
        });
        // The system picks a free port. Binding comes before the thread starts, because the port
        // is needed for the address setting below.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
        engine::InstallSettings::Set(GeoLocationService::kUrlSetting, "http://127.0.0.1:" + std::to_string(port) + "/");
        service = engine::GameObject::Create("GeoLocation")->AddComponent<GeoLocationService>();
    }
    void TearDown() override {
        // Set first so that a handler still waiting returns early and does not hold up the
        // shutdown.
        stopping = true;
        server.stop();
        listener.join();
        // Requests may still be finishing on other threads. Waiting for them, up to 2.5 s, and
        // then draining the queue keeps late results from running in the next test.
        for (int i = 0; i < 500 && engine::HttpClient::activeCount() > 0; ++i) std::this_thread::sleep_for(5ms);
        engine::MainThreadQueue::Drain();
        engine::InstallSettings::Reload();
    }
    void reply(int code, std::string text) {
        std::lock_guard lock(mutex);
        status = code;
        body = std::move(text);
    }
    /// Runs frames until the callback came or a generous limit passed.
    std::optional<Answer> ask() {
        std::optional<Answer> answer;
        int calls = 0;
        service->sendGetGeoLocation([&](bool s, bool l, const std::string& loc) {
            ++calls;
            answer = Answer{s, l, loc};
        });
        // Allows 1000 waits of 2 ms, at least 2 s. With no call in that time the result is empty,
        // which the tests turn into a failure.
        for (int i = 0; i < 1000 && !answer; ++i) {
            engine.Tick(0.016f);
            std::this_thread::sleep_for(2ms);
        }
        // Extra frames give a wrongly repeated callback the chance to show itself before the count
        // is checked.
        engine.RunFrames(3);
        EXPECT_LE(calls, 1);
        return answer;
    }
    // The country is fixed, so for the code "DE" the service is expected to report the location
    // "Somewhere / DE".
    static std::string geo(const std::string& status, const std::string& code) {
        return R"({"status":")" + status + R"(","country":"Somewhere","countryCode":")" + code +
               R"(","query":"192.0.2.1"})";
    }

    engine::Engine engine;
    httplib::Server server;
    std::thread listener;
    int port = 0;
    // Guards `status` and `body`, which the test thread writes and the server thread reads. The
    // two flags below are atomic and need no lock.
    std::mutex mutex;
    int status = 200;
    std::string body;
    std::atomic<bool> slow{false}, stopping{false};
    GeoLocationService* service = nullptr;
};

}  // namespace

TEST_F(GeoLocationServiceTest, RepliesAndTheConsentList) {
    struct Case { std::string code; bool inList; };
    // Greece and the United Kingdom are listed under two codes each. Matching is case-sensitive,
    // so "de" is not in the list, and an empty code still counts as a successful reply.
    const Case cases[] = {{"DE", true}, {"EL", true}, {"UK", true}, {"GR", true}, {"GB", true},
                          {"de", false}, {"US", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        reply(200, geo("success", c.code));
        auto answer = ask();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->success);
        EXPECT_EQ(answer->inList, c.inList);
        EXPECT_EQ(answer->location, "Somewhere / " + c.code);
    }
}

// Each kind of failure must still call back, with both flags false and an empty location. A null
// `logged` means that the log is not checked for that case.
TEST_F(GeoLocationServiceTest, FailuresAnswerFalseAndLog) {
    struct Case { const char* name; int status; std::string body; const char* logged; };
    const Case cases[] = {
        {"status fail", 200, geo("fail", "DE"), nullptr},
        {"no status", 200, R"({"countryCode":"DE"})", nullptr},
        {"not JSON", 200, "<html>busy</html>", "[<html>busy</html>]"},
        {"wrong kind", 200, R"({"status":"success","countryCode":7})", "exception: "},
        {"HTTP error", 500, "oops", "Cannot get geo data: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        reply(c.status, c.body);
        auto answer = ask();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->success);
        EXPECT_FALSE(answer->inList);
        EXPECT_EQ(answer->location, "");
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Error));
        }
    }
}

TEST_F(GeoLocationServiceTest, RefusedAddressFails) {
    engine::InstallSettings::Set(GeoLocationService::kUrlSetting, "http://geo.example.com");
    // A refusal has to come through the callback like other failures; silence would fail the next
    // line.
    auto answer = ask();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->success);
}

// Without an address the desktop answers from its own region: a setting first, then the system locale.
TEST_F(GeoLocationServiceTest, WithoutAnAddressTheLocalStandInAnswersFromTheRegion) {
    // Changed after the fixture created the service, so the address must not be fixed at creation.
    engine::InstallSettings::Set(GeoLocationService::kUrlSetting, "");
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv below may invalidate the pointer from getenv. Later `saved` is used
    // just to tell whether the variable was set at all.
    const std::string savedValue = saved != nullptr ? saved : "";
    struct Case { const char* setting; const char* locale; bool success, inList; const char* location; };
    // The region is the part after the underscore, without encoding or modifier: "en_GB@euro"
    // gives GB. "C" and "POSIX" have none and fail. A setting wins over the locale and is
    // upper-cased, and an unknown code such as ZZ serves as its own name.
    const Case cases[] = {
        {"", "de_DE.UTF-8", true, true, "Germany / DE"},
        {"", "en_GB@euro", true, true, "United Kingdom / GB"},
        {"", "en_US.UTF-8", true, false, "United States / US"},
        {"", "C.UTF-8", false, false, ""},
        {"", "POSIX", false, false, ""},
        {"fr", "en_US.UTF-8", true, true, "France / FR"},
        {"ZZ", "de_DE.UTF-8", true, false, "ZZ / ZZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.locale);
        engine::InstallSettings::Set(engine::sdk::LocalGeoLocation::kCountrySetting, c.setting);
        setenv("LC_ALL", c.locale, 1);
        engine::LogCapture log;
        int calls = 0;
        std::optional<Answer> answer;
        service->sendGetGeoLocation([&](bool s, bool l, const std::string& loc) {
            ++calls;
            answer = Answer{s, l, loc};
        });
        // The callback must not run inside the call that asks, even though the answer needs no
        // network.
        EXPECT_FALSE(answer) << "answered within the asking frame";
        engine.RunFrames(3);
        ASSERT_TRUE(answer);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answer->success, c.success);
        EXPECT_EQ(answer->inList, c.inList);
        EXPECT_EQ(answer->location, c.location);
        // A locale without a region is an ordinary outcome, so even the failing cases must log no
        // error.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
    // Cancelled before the next frame: no answer.
    int calls = 0;
    service->sendGetGeoLocation([&](bool, bool, const std::string&) { ++calls; });
    service->cancelGetGeoLocation();
    engine.RunFrames(3);
    EXPECT_EQ(calls, 0);
    // An unset variable is removed again, not set to an empty string, so later tests find the
    // environment as it was.
    if (saved != nullptr) setenv("LC_ALL", savedValue.c_str(), 1);
    else unsetenv("LC_ALL");
}

TEST_F(GeoLocationServiceTest, CancelledOrDestroyedQueryNeverCallsBack) {
    reply(200, geo("success", "DE"));
    // Holds the replies back, so that both queries are still open when one is cancelled and the
    // other loses its object.
    slow = true;
    int calls = 0;
    auto count = [&](bool, bool, const std::string&) { ++calls; };
    service->sendGetGeoLocation(count);
    service->cancelGetGeoLocation();

    // Lives on an object of its own, so destroying it leaves the fixture's service alone.
    auto* other = engine::GameObject::Create("Other")->AddComponent<GeoLocationService>();
    other->sendGetGeoLocation(count);
    engine.Tick(0.016f);
    engine::Object::DestroyImmediate(other->gameObject());

    // Lets the held replies go; the loop then runs frames for at least 400 ms, giving them time to
    // arrive and wrongly call back.
    slow = false;
    for (int i = 0; i < 200; ++i) {
        engine.Tick(0.016f);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(service->isInList("de"));
}

TEST_F(GeoLocationServiceTest, OverlappingQueriesEachAnswerOnce) {
    reply(200, geo("success", "FR"));
    int first = 0, second = 0;
    // A success adds 1 and a failure 100, so a total of exactly 1 means one successful answer: 2
    // would be a repeat, 100 a failure.
    service->sendGetGeoLocation([&](bool s, bool, const std::string&) { first += s ? 1 : 100; });
    service->sendGetGeoLocation([&](bool s, bool, const std::string&) { second += s ? 1 : 100; });
    for (int i = 0; i < 1000 && (first == 0 || second == 0); ++i) {
        engine.Tick(0.016f);
        std::this_thread::sleep_for(2ms);
    }
    engine.RunFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// Parses directly, without server or engine. Unknown keys are ignored and absent ones leave empty
// strings, unlike a present field of the wrong type, which the service reports as an exception.
TEST(GeoData, MissingFieldsStayEmpty) {
    auto data = cobrill::GeoData::createFromJSON(R"({"status":"success","extra":[1,2]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->status, "success");
    EXPECT_EQ(data->country, "");
    EXPECT_EQ(data->countryCode, "");
}
