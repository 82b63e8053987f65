/*
 * Runs the HTTP client against a real server on a loopback port, started afresh for each test on
 * its own thread. A transfer ends in the background and its completion is queued; the request
 * counts as done, and the callback runs, only once the main-thread queue is drained, unless the
 * request is cancelled. The tests therefore use two waits: one drains until the request is done,
 * the other only watches the transfers end, which exposes the state in between.
 */
#include <gtest/gtest.h>

// The packaged library is built with these; the header must see the same ones.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>


#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "support/UnusedPort.h"
#include "engine/platform/HttpClient.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The framework builds a new fixture object for each test, so the port, the byte counter and the
// stop flag start from their initial values.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The content type goes in front of the body so that one comparison checks both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Answers after about 3 seconds (300 naps of 10 ms). Sleeping in short naps lets the
            // handler notice the stop flag, so teardown need not wait out the full time.
            for (int i = 0; i < 300 && !stopping; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        // A body that never ends, as chunks or under a declared length of a gigabyte.
        server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                return sendChunk(sink);
            });
        });
        server.Get("/declared", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(std::size_t{1} << 30, "application/octet-stream",
                                     [this](size_t, size_t, httplib::DataSink& sink) { return sendChunk(sink); });
        });
        server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCap, 'x'), "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // The port is bound before the thread starts, so its number is already known here. The
        // wait below keeps a test from going on before the server is running.
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // Raised before the server is stopped, so the slow handler and the endless senders finish;
        // otherwise the join could wait on them. The final drain keeps a leftover completion from
        // running during the next test.
        stopping = true;
        server.stop();
        listener.join();
        MainThreadQueue::Drain();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// Drains the main-thread queue until the request is done; false after a generous limit.
    static bool waitDone(const std::shared_ptr<HttpRequest>& request) {
        // Up to 2000 rounds of 5 ms, so at least 10 seconds pass before giving up.
        for (int i = 0; i < 2000 && !request->isDone(); ++i) {
            MainThreadQueue::Drain();
            std::this_thread::sleep_for(5ms);
        }
        return request->isDone();
    }
    /// A loopback port nothing listens on.
    static int unusedPort() { return testsupport::UnusedLoopbackPort(); }
    // Deliberately does not drain: when it returns true, the replies are in but their completions
    // are still queued. The count covers the whole client, not one request.
    static bool waitTransfersEnded() {
        for (int i = 0; i < 2000 && HttpClient::activeCount() > 0; ++i) std::this_thread::sleep_for(5ms);
        return HttpClient::activeCount() == 0;
    }

    bool sendChunk(httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'z');
        // Returning false ends the response. The write fails once the client has closed the
        // connection, which is how a refused download stops the sender.
        if (stopping || !sink.write(chunk.data(), chunk.size())) return false;
        sent += chunk.size();
        return true;
    }

    // 256 * 1024 is 262144, the number expected in the error text. Four chunks of 64 KiB fill it
    // exactly and the fifth goes past it, so a change here must be carried into that text.
    static constexpr std::size_t kCap = 256 * 1024;
    httplib::Server server;
    // Atomic because server threads add to it while the test thread resets and reads it.
    std::atomic<std::size_t> sent{0};
    std::thread listener;
    std::atomic<bool> stopping{false};
    int port = 0;
};

TEST_F(HttpClientTest, GetCompletesOnlyWhenTheMainThreadDrains) {
    int calls = 0;
    HttpResponse seen;
    auto request = HttpClient::Get(url("/hello"), [&](const HttpResponse& r) {
        ++calls;
        seen = r;
    });
    ASSERT_TRUE(waitTransfersEnded());
    // The transfer is over, yet the request is not done: that state changes with the drain,
    // together with the callback.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(seen.isNetworkError);
    EXPECT_FALSE(seen.isHttpError);
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.text, "hi");
    EXPECT_EQ(request->response().text, "hi");
}

TEST_F(HttpClientTest, PostSendsFormFieldsInTheOrderGiven) {
    // "zeta" before "alpha" would reveal sorting. A space becomes %20 and not a plus sign, "&" and
    // "=" inside a value are escaped, each UTF-8 byte is escaped by itself (four Cyrillic letters
    // give eight escapes), and an empty value keeps its "=".
    const HttpClient::FormFields fields = {{"zeta", "1"}, {"alpha", "x y&z=w"}, {"ключ", "значение"}, {"empty", ""}};
    EXPECT_EQ(HttpClient::EncodeForm(fields),
              "zeta=1&alpha=x%20y%26z%3Dw&%D0%BA%D0%BB%D1%8E%D1%87=%D0%B7%D0%BD%D0%B0%D1%87%D0%B5%D0%BD%D0%B8%D0%B5&empty=");
    auto request = HttpClient::PostForm(url("/echo"), fields, {});
    ASSERT_TRUE(waitDone(request));
    EXPECT_EQ(request->response().text, "application/x-www-form-urlencoded|" + HttpClient::EncodeForm(fields));
}

TEST_F(HttpClientTest, HttpErrorsAndNetworkErrorsAreToldApart) {
    // The callback may be left empty; the outcome is then read from the request itself.
    auto notFound = HttpClient::Get(url("/missing"), {});
    ASSERT_TRUE(waitDone(notFound));
    EXPECT_TRUE(notFound->response().isHttpError);
    EXPECT_FALSE(notFound->response().isNetworkError);
    EXPECT_EQ(notFound->response().status, 404);
    // An HTTP error keeps the server's status and body and adds an error text. When no reply came
    // at all, as in the refused connection below, the status is 0.
    EXPECT_EQ(notFound->response().text, "nope");
    EXPECT_FALSE(notFound->response().error.empty());

    const int closedPort = unusedPort();
    auto refused = HttpClient::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", {});
    ASSERT_TRUE(waitDone(refused));
    EXPECT_TRUE(refused->response().isNetworkError);
    EXPECT_FALSE(refused->response().isHttpError);
    EXPECT_EQ(refused->response().status, 0);
    EXPECT_FALSE(refused->response().error.empty());
}

TEST_F(HttpClientTest, ATimeOutIsANetworkError) {
    HttpOptions options;
    // Far shorter than the 3 seconds the handler takes, so the time-out comes first.
    options.timeoutMs = 200;
    auto request = HttpClient::Get(url("/slow"), {}, options);
    ASSERT_TRUE(waitDone(request));
    EXPECT_TRUE(request->response().isNetworkError);
    EXPECT_NE(request->response().error.find("timed out"), std::string::npos) << request->response().error;
}

TEST_F(HttpClientTest, ABodyPastTheCapIsRefusedWhileItArrives) {
    HttpOptions options;
    options.maxBodyBytes = kCap;
    struct Case {
        const char* path;
        bool refused;
    };
    // The first body gives no length in advance, the second announces 1 GiB, and the third is
    // exactly as long as the cap, which shows that the cap itself is still allowed.
    for (const Case c : {Case{"/endless", true}, Case{"/declared", true}, Case{"/exact", false}}) {
        // Reset for each case, as the counter would otherwise carry over the bytes of the one
        // before.
        sent = 0;
        const auto started = std::chrono::steady_clock::now();
        auto request = HttpClient::Get(url(c.path), {}, options);
        ASSERT_TRUE(waitDone(request)) << c.path;
        const HttpResponse& r = request->response();
        EXPECT_EQ(r.isNetworkError, c.refused) << c.path;
        if (c.refused) {
            EXPECT_NE(r.error.find("larger than 262144 bytes"), std::string::npos) << r.error;
            // The part that did arrive is dropped, so a caller never takes a cut-off body for a
            // whole one.
            EXPECT_TRUE(r.text.empty()) << c.path;
            // Stopped at the cap, not at the time-out with the memory full.
            EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << c.path;
            // 64 MiB leaves ample room above the 256 KiB cap for data already in socket buffers,
            // yet is far below the declared 1 GiB.
            EXPECT_LT(sent.load(), std::size_t{64} << 20) << c.path;
        } else {
            EXPECT_EQ(r.text.size(), kCap);
        }
    }
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletes) {
    int calls = 0;
    auto request = HttpClient::Get(url("/slow"), [&](const HttpResponse&) { ++calls; });
    // Gives the request time to reach the slow handler, so the cancel meets a transfer under way.
    std::this_thread::sleep_for(50ms);
    request->Cancel();
    // Cancelling marks the request done at once, with no drain needed.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isCancelled());
    ASSERT_TRUE(waitTransfersEnded());  // the transfer is aborted, not left to run to its end
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);

    // Cancelled after the reply arrived but before the main thread saw it: still no completion.
    auto late = HttpClient::Get(url("/hello"), [&](const HttpResponse&) { ++calls; });
    // Here the completion is already queued, so Cancel has to stop it there; the shared counter
    // must still be 0.
    ASSERT_TRUE(waitTransfersEnded());
    late->Cancel();
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, PlainHttpIsOnlyForThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://api.velmora.example/v1", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:1/", true},
        {"http://[::1]:8080/", true},
        {"http://api.velmora.example/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://localhost@evil.example/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto& [u, allowed] : cases) EXPECT_EQ(HttpClient::IsAllowedUrl(u), allowed) << u;
    // Passing true as the second argument lifts the limit for plain HTTP to other hosts.
    EXPECT_TRUE(HttpClient::IsAllowedUrl("http://api.velmora.example/", true));

    // A refused address does not throw or return null: it completes through the queue like any
    // other request, as a network error.
    auto request = HttpClient::Get("http://api.velmora.example/", {});
    ASSERT_TRUE(waitDone(request));
    EXPECT_TRUE(request->response().isNetworkError);
    EXPECT_NE(request->response().error.find("refused"), std::string::npos);
}

}  // namespace
}  // namespace engine
