#pragma once
#include <string>

namespace engine {

/// The outcome of one HTTP request. A network error (no reply: refused, time-out, TLS, DNS) and an HTTP
/// error (a reply with status 400 or more) are told apart; `text` holds the reply body in both reply cases.
struct HttpResponse {
    bool isNetworkError = false;
    bool isHttpError = false;
    long status = 0;
    std::string error;
    std::string text;
};

}  // namespace engine
