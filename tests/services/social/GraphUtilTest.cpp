/*
 * Checks the helpers that build picture queries and read graph records, then downloads pictures
 * from a loopback HTTP server. The first two tests compare plain return values. The download test
 * sets the server's answer, starts a load and ticks the engine until the load's game object is
 * gone, then looks at the callback and the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SocialTestSupport.h"
#include "services/social/GraphUtil.h"

namespace velmora {
namespace {

TEST(GraphUtilTest, PictureQueries) {
    struct Case {
        std::string expected;
        std::optional<int> width, height;
        std::optional<std::string> type;
        bool onlyURL;
    };
    // The expected texts fix the order of the parameters as well as their presence: a height of 50
    // alone gives "?g&height=50", while no parameters leave the path without any "?g".
    const std::vector<Case> cases = {
        {"/42/picture?g&width=128&height=128", 128, 128, std::nullopt, false},
        {"/42/picture", std::nullopt, std::nullopt, std::nullopt, false},
        {"/42/picture?g&type=square&redirect=false", std::nullopt, std::nullopt, "square", true},
        {"/42/picture?g&height=50", std::nullopt, 50, std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphUtil::GetPictureQuery("42", c.width, c.height, c.type, c.onlyURL), c.expected);
}

TEST(GraphUtilTest, PictureUrlAndScoreOfRecords) {
    const auto user = nlohmann::json::parse(R"({"id":"1","picture":{"data":{"url":"https://pics.test/1.png"}}})");
    EXPECT_EQ(GraphUtil::DeserializePictureURL(user), "https://pics.test/1.png");
    // A record without a picture, and one whose picture is a string instead of an object, both
    // give an empty address and do not throw.
    EXPECT_EQ(GraphUtil::DeserializePictureURL(nlohmann::json::parse(R"({"id":"1"})")), "");
    EXPECT_EQ(GraphUtil::DeserializePictureURL(nlohmann::json::parse(R"({"picture":"x"})")), "");
    // The score may come as text or as a number; "17" and 9 both have to read as integers.
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(nlohmann::json::parse(R"({"score":"17"})")), 17);
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(nlohmann::json::parse(R"({"score":9})")), 9);
}

/// A loopback picture host whose answer the test picks.
class PictureHost {
public:
    PictureHost() {
        server_.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = status;
            res.set_content(body, "image/png");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is already bound, but the constructor returns only when the server is running,
        // so that the first download and the destructor's stop() both meet a listening server.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureHost() {
        // listen_after_bind() returns only once the server stops, so joining first would hang.
        // Leaving out the join would end the program, because a joinable thread may not be
        // destroyed.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/p.png"; }
    std::atomic<int> hits{0};
    // The server's thread reads the status and body while it answers, so they are changed only
    // between downloads.
    int status = 200;
    std::string body;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST(GraphUtilTest, DownloadsAPictureOrLogsWhyNot) {
    services_test::TempDataDir dataDir;
    engine::Engine engine;
    engine::LogCapture log;
    PictureHost host;
    const auto png = social_test::SocialFixture::TwoByTwoPng();
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string url;  // empty: the host's
        const char* error;
    };
    // The oversized body is one byte past the limit: 2097152 + 1 = 2097153. The last row is
    // refused for its address, whereas the loopback host's plain http address is accepted in the
    // rows above.
    const std::vector<Case> cases = {
        {"picture", 200, std::string(png.begin(), png.end()), "", ""},
        {"not found", 404, "missing", "", "404"},
        {"undecodable", 200, "<html>", "", "LoadImg: the picture could not be decoded"},
        {"too large", 200, std::string(GraphUtil::kMaxPictureBytes + 1, 'x'), "", "larger than 2097152 bytes"},
        {"plain http elsewhere", 200, "", "http://example.org/p.png", "LoadImg: the picture address is not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        host.status = c.status;
        host.body = c.body;
        std::shared_ptr<engine::Texture2D> picture;
        bool called = false;
        // The callback writes to locals of this loop round, so the round must not end before the
        // download has.
        GraphUtil::LoadImgFromURL(c.url.empty() ? host.url() : c.url, [&](std::shared_ptr<engine::Texture2D> p) {
            picture = std::move(p);
            called = true;
        });
        // The download's own object goes away when it ends, whatever the outcome.
        ASSERT_TRUE(services_test::PumpUntil(engine, [] { return engine::GameObject::Find("Coroutiner") == nullptr; }));
        if (*c.error) {
            EXPECT_FALSE(called);
            const auto errors = log.messages(engine::LogLevel::Error);
            // Exactly one error per failed load; the log is cleared at the start of each round, so
            // earlier cases do not count here.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        } else {
            ASSERT_TRUE(called);
            EXPECT_EQ(picture->width(), 2);
            EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
        }
    }
}

}  // namespace
}  // namespace velmora
