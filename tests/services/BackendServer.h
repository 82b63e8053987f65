/*
 * Runs a real HTTP server inside the test process, so client code is exercised over actual
 * sockets. The constructor returns once the listener thread accepts requests, and the destructor
 * stops and joins it. Requests are handled on the server's threads while the test scripts replies
 * and reads the history, so both sides share that state under one mutex.
 */
#pragma once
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
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace services_test {

/// A loopback stand-in for the backend: records every form it is sent and answers with the scripted reply.
class BackendServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Posted {
        std::string path;
        Fields fields;
    };

    BackendServer() {
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            int status;
            std::string body;
            int delayMs;
            {
                // Held only while recording and copying the reply. The delay below runs unlocked,
                // so Reply() and posted() never wait for a slow answer.
                std::lock_guard lock(mutex_);
                posted_.push_back({req.path, decodeForm(req.body)});
                status = status_;
                body = body_;
                delayMs = delayMs_;
            }
            // Sleeps in 10 ms slices, so a 3000 ms delay can end early once the destructor sets
            // stopping_.
            for (int waited = 0; waited < delayMs && !stopping_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = status;
            res.set_content(body, "application/json");
        });
        // Binding before the thread starts means port_ is final before anyone can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BackendServer() {
        // Set before stop(), so that a handler still in its delay finishes soon and join() does
        // not wait the delay out.
        stopping_ = true;
        server_.stop();
        listener_.join();
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Applies to each later request until called again; a request already being delayed keeps the
    // reply it copied.
    void Reply(int status, std::string body, int delayMs = 0) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        delayMs_ = delayMs;
    }
    // Returns a copy, because a handler may append while the caller is reading.
    std::vector<Posted> posted() const {
        std::lock_guard lock(mutex_);
        return posted_;
    }

    /// Fields of a URL-encoded body, in the order sent.
    static Fields decodeForm(const std::string& body) {
        Fields out;
        std::size_t start = 0;
        // For "id=7781&track=5" the pairs start at 0 and 8, and start then becomes 16, past the
        // size of 15. An empty body gives no fields.
        while (start <= body.size() && !body.empty()) {
            std::size_t end = body.find('&', start);
            if (end == std::string::npos) end = body.size();
            const std::string pair = body.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            // A pair without '=' becomes a name with an empty value. Splitting comes before
            // unescaping, so an encoded '&' or '=' stays inside its value.
            out.emplace_back(unescape(pair.substr(0, eq)), eq == std::string::npos ? "" : unescape(pair.substr(eq + 1)));
            start = end + 1;
        }
        return out;
    }

private:
    static std::string unescape(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Needs two characters after the percent sign; a cut-off escape at the end is copied
            // as it stands. "r%26d" becomes "r&d".
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    }

    httplib::Server server_;
    std::thread listener_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Posted> posted_;
    int status_ = 200;
    std::string body_ = R"({"id":"7781","status":"fetched","time":1.5})";
    int delayMs_ = 0;
};

}  // namespace services_test
