#pragma once
#include <atomic>

#include "engine/platform/HttpResponse.h"

namespace engine {

/// Handle of one request started by HttpClient. Main thread.
class HttpRequest {
public:
    /// Aborts the transfer; the completion will not be called. No effect once done.
    void Cancel();
    /// True once the completion has run, or after Cancel().
    bool isDone() const { return done_; }
    bool isCancelled() const { return cancelled_; }
    /// The outcome, once done and not cancelled.
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    std::atomic<bool> abort_{false};
    bool done_ = false;
    bool cancelled_ = false;
    HttpResponse response_;
};

}  // namespace engine
