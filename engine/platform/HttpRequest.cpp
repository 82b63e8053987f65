/*
 * Ends a request early by marking it done and signalling its transfer thread.
 */
#include "engine/platform/HttpRequest.h"

namespace engine {

void HttpRequest::Cancel() {
    if (done_) return;
    cancelled_ = true;
    done_ = true;
    abort_.store(true);
}

}  // namespace engine
