// What hostile input costs the readers that refuse it: an HTTP reply that never ends, a PNG header that asks
// for gigabytes, a JSON text nested 30,000 deep. Each is refused; the peak resident memory of the process is
// printed with the times (measure one case alone with --benchmark_filter to read its own peak).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/Png.h"

namespace {

// Linux gives ru_maxrss in KiB, so 2048 reads as 2 MB. The figure is a high-water mark: it never
// falls between cases.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// A loopback server that answers every connection with a chunked body that goes on until the client hangs up.
class EndlessServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back for
    // url(). The thread starts last, when the socket already listens.
    EndlessServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag ends a send loop in progress, and shutting the listener down wakes a blocked
    // accept, on which serve returns. Without both, join could wait for ever.
    ~EndlessServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }

private:
    // Serves one client at a time. The chunk is the size in hex (64 * 1024 gives "10000"), the
    // body and a line end; the zero-sized chunk that would end the reply is never sent.
    void serve() {
        const std::string chunk = [] {
            std::string body(64 * 1024, 'z');
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", body.size());
            return size + body + "\r\n";
        }();
        while (!stopping_) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            // The request is read once and ignored, as the answer is the same for any path.
            [[maybe_unused]] const ssize_t got = recv(client, request, sizeof request, 0);
            const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
            // MSG_NOSIGNAL makes a send to a client that hung up fail with an error, which ends
            // the loop, where a SIGPIPE would by default kill the process.
            bool open = send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            while (open && !stopping_) open = send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
            close(client);
        }
    }
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

void BM_EndlessHttpBody(benchmark::State& state) {
    EndlessServer server;
    engine::HttpOptions options;  // the default cap of 1 MiB
    bool refused = true;
    for (auto _ : state) {
        auto request = engine::HttpClient::Get(server.url(), {}, options);
        // No engine loop runs here, so the benchmark drains the main thread's queue itself. The 1
        // ms sleep is part of the measured time, which makes the result no finer than about that.
        while (!request->isDone()) {
            engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One reply that gets through turns the counter to 0 for the whole run.
        refused = refused && request->response().isNetworkError;
    }
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_EndlessHttpBody)->Unit(benchmark::kMillisecond)->Iterations(5);

std::vector<std::uint8_t> hugeHeaderPng() {
    // Signature, IHDR of 30000x30000 8-bit RGB, a small IDAT and IEND: 69 bytes.
    auto crc = [](const std::uint8_t* p, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            // The bracket is a mask without a branch: all ones when the low bit is set, so the
            // polynomial is mixed in, else 0.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG numbers are big-endian: 30000 is written as 00 00 75 30.
    auto put32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<std::uint8_t>(v >> s));
    };
    auto chunk = [&](const char* type, std::vector<std::uint8_t> data) {
        put32(static_cast<std::uint32_t>(data.size()));
        // The length counts the data alone, but the checksum covers type and data, so its start is
        // taken after the length is written.
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put32(crc(png.data() + start, png.size() - start));
    };
    // Decoded, 30000 x 30000 pixels of 3 bytes would take 2.7 GB. The checksums are computed
    // properly, so they give a reader no reason to refuse.
    chunk("IHDR", {0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 2, 0, 0, 0});
    chunk("IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00});
    chunk("IEND", {});
    return png;
}

void BM_HugePngHeader(benchmark::State& state) {
    const auto png = hugeHeaderPng();
    bool refused = true;
    for (auto _ : state) {
        // Any standard exception counts as a refusal; a single normal return clears the flag for
        // good.
        try {
            engine::Png::Decode(png);
            refused = false;
        } catch (const std::exception&) {
        }
    }
    state.counters["bytes"] = static_cast<double>(png.size());
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_HugePngHeader)->Unit(benchmark::kMicrosecond);

// The text has 60,006 characters and its brackets balance, so it is well-formed JSON and only its
// depth is unusual. It is built before the timed loop. Only JsonError counts as a refusal; another
// exception would leave the benchmark.
void BM_DeepJson(benchmark::State& state) {
    std::string text = "{\"a\":";
    for (int i = 0; i < 30000; ++i) text += "[";
    for (int i = 0; i < 30000; ++i) text += "]";
    text += "}";
    bool refused = true;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(engine::Json::Parse(text));
            refused = false;
        } catch (const engine::JsonError&) {
        }
    }
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_DeepJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
