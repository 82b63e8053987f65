#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/InstallSettings.h"

namespace engine {
namespace {

struct Transfer {
    std::thread thread;
    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct Registry {
    std::mutex mutex;
    std::list<Transfer> transfers;
    bool shuttingDown = false;

    // Destroying a std::thread that is still joinable ends the process, so remaining threads are
    // joined first. After an earlier Shutdown() the list is empty and this does nothing more.
    ~Registry() { HttpClient::Shutdown(); }

    // Caller holds the mutex.
    void reapFinished() {
        for (auto it = transfers.begin(); it != transfers.end();) {
            // The worker sets this flag after its last use of the mutex, so joining it here with
            // the mutex held cannot deadlock.
            if (it->finished->load()) {
                it->thread.join();
                it = transfers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string lower(std::string v) {
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v;
}

struct Body {
    std::string& text;
    std::size_t limit;
    bool tooLarge = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    // Refused here, while it arrives: a reply that never ends must not fill the memory first.
    if (n > body->limit - body->text.size()) {
        body->tooLarge = true;
        return 0;
    }
    body->text.append(data, n);
    return n;
}

HttpResponse perform(const std::string& url, const std::string& body, bool post, const HttpOptions& options,
                     std::atomic<bool>& abort) {
    HttpResponse response;
    const CurlLibrary* api = CurlLibrary::Get();
    if (api == nullptr) {
        response.isNetworkError = true;
        response.error = "HTTP is not available";
        return response;
    }
    CURL* curl = api->easy_init();
    if (!curl) {
        response.isNetworkError = true;
        response.error = "cannot start a transfer";
        return response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string userAgent = "Velmora/" VELMORA_VERSION;
    api->easy_setopt(curl, CURLOPT_URL, url.c_str());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    api->easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    Body reply{response.text, options.maxBodyBytes};
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // A declared length above the cap is refused before any of the body is read.
    api->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (post) {
        api->easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        api->easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    // A multi handle polled in short slices lets Cancel() and Shutdown() stop a stalled transfer promptly.
    CURLcode rc = CURLE_OK;
    CURLM* multi = api->multi_init();
    if (!multi || api->multi_add_handle(multi, curl) != CURLM_OK) {
        rc = CURLE_OUT_OF_MEMORY;
    } else {
        int running = 1;
        while (running > 0) {
            if (abort.load()) {
                rc = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (api->multi_perform(multi, &running) != CURLM_OK) {
                rc = CURLE_FAILED_INIT;
                break;
            }
            if (running > 0) api->multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        int pending = 0;
        while (CURLMsg* msg = api->multi_info_read(multi, &pending)) {
            if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
        }
        api->multi_remove_handle(multi, curl);
    }
    if (multi) api->multi_cleanup(multi);
    if (rc != CURLE_OK) {
        response.isNetworkError = true;
        if (reply.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the reply is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else {
            response.error = errorBuffer[0] ? errorBuffer : api->easy_strerror(rc);
        }
        response.text.clear();
        response.text.shrink_to_fit();
    } else {
        api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        if (response.status >= 400) {
            response.isHttpError = true;
            response.error = "HTTP error " + std::to_string(response.status);
        }
    }
    api->easy_cleanup(curl);
    return response;
}

}  // namespace

bool HttpClient::IsAllowedUrl(std::string_view url, bool allowInsecureHttp) {
    const CurlLibrary* api = CurlLibrary::Get();
    if (api == nullptr) return false;
    CURLU* h = api->url();
    if (!h) return false;
    const std::string text(url);
    bool allowed = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (api->url_set(h, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
        api->url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        api->url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string s = lower(scheme);
        const std::string hostName = lower(host);
        if (s == "https") {
            allowed = !hostName.empty();
        } else if (s == "http") {
            allowed = allowInsecureHttp || hostName == "127.0.0.1" || hostName == "localhost" || hostName == "[::1]";
        }
    }
    api->free(scheme);
    api->free(host);
    api->url_cleanup(h);
    return allowed;
}

std::string HttpClient::EncodeForm(const FormFields& fields) {
    // Everything but letters, digits and "-._~" is written as %XX, as libcurl's escape writes it.
    auto escape = [](std::string& out, std::string_view text) {
        static const char* hex = "0123456789ABCDEF";
        for (unsigned char c : text) {
            const bool unreserved = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                    c == '-' || c == '.' || c == '_' || c == '~';
            if (unreserved) {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        escape(body, key);
        body += '=';
        escape(body, value);
    }
    return body;
}

std::size_t HttpClient::BodyCapSetting(std::string_view key, std::size_t defaultBytes) {
    const int bytes = InstallSettings::GetInt(key, static_cast<int>(defaultBytes));
    if (bytes > 0) return static_cast<std::size_t>(bytes);
    Log::Warning("Install setting '" + std::string(key) + "' must be a positive byte count; using the default");
    return defaultBytes;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, Completion completion, HttpOptions options) {
    return start(url, {}, false, std::move(completion), options);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const FormFields& fields,
                                                  Completion completion, HttpOptions options) {
    return start(url, EncodeForm(fields), true, std::move(completion), options);
}

std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, std::string body, bool post,
                                               Completion completion, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    auto deliver = [request, completion = std::move(completion)](const HttpResponse& response) {
        // Runs on the main thread, where Cancel() is called too, so a cancelled request never completes.
        if (request->cancelled_) return;
        request->response_ = response;
        request->done_ = true;
        if (completion) completion(request->response_);
    };
    if (!IsAllowedUrl(url, options.allowInsecureHttp)) {
        HttpResponse refused;
        refused.isNetworkError = true;
        refused.error = "refused: only https, or plain http to this machine, is allowed";
        MainThreadQueue::Post([deliver, refused] { deliver(refused); });
        return request;
    }

    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.reapFinished();
    if (r.shuttingDown) {
        HttpResponse stopped;
        stopped.isNetworkError = true;
        stopped.error = "the HTTP client is shut down";
        MainThreadQueue::Post([deliver, stopped] { deliver(stopped); });
        return request;
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([request, url, body = std::move(body), post, options, deliver, finished] {
        HttpResponse response = perform(url, body, post, options, request->abort_);
        bool post_it;
        {
            auto& reg = registry();
            std::lock_guard check(reg.mutex);
            post_it = !reg.shuttingDown && !request->abort_.load();
        }
        if (post_it) MainThreadQueue::Post([deliver, response] { deliver(response); });
        finished->store(true);
    });
    r.transfers.push_back(Transfer{std::move(thread), request, finished});
    return request;
}

// Takes the list under the mutex but joins without it: each worker locks the mutex after its
// transfer, so joining while holding it would deadlock. The flag is never cleared, so later
// requests end with an error.
void HttpClient::Shutdown() {
    auto& r = registry();
    std::list<Transfer> transfers;
    {
        std::lock_guard lock(r.mutex);
        r.shuttingDown = true;
        for (auto& t : r.transfers) t.request->abort_.store(true);
        transfers.swap(r.transfers);
    }
    for (auto& t : transfers) t.thread.join();
}

int HttpClient::activeCount() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.reapFinished();
    return static_cast<int>(r.transfers.size());
}

}  // namespace engine
