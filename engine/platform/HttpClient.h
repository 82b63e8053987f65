#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/HttpOptions.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

/// HTTP on libcurl. Each transfer runs on its own thread; its completion is posted to the main thread
/// (MainThreadQueue) and is not called once the request was cancelled. TLS certificates are verified.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Get(const std::string& url, Completion completion, HttpOptions options = {});
    /// An application/x-www-form-urlencoded body with the fields in the order given.
    static std::shared_ptr<HttpRequest> PostForm(const std::string& url, const FormFields& fields,
                                                 Completion completion, HttpOptions options = {});

    /// https anywhere; plain http only to 127.0.0.1, localhost or ::1 unless allowInsecureHttp.
    static bool IsAllowedUrl(std::string_view url, bool allowInsecureHttp = false);
    static std::string EncodeForm(const FormFields& fields);
    /// A reply-size cap from an install setting (bytes, above 0), or the default when it is unset or unusable.
    static std::size_t BodyCapSetting(std::string_view key, std::size_t defaultBytes);

    /// Aborts every transfer and joins their threads; later completions are dropped. Called before exit.
    static void Shutdown();
    /// Transfers whose threads have not finished.
    static int activeCount();

private:
    static std::shared_ptr<HttpRequest> start(const std::string& url, std::string body, bool post,
                                              Completion completion, const HttpOptions& options);
};

}  // namespace engine
