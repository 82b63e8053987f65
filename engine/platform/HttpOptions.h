#pragma once

namespace engine {

struct HttpOptions {
    /// For the whole transfer, connection included.
    long timeoutMs = 15000;
    /// Lets plain http reach a host other than this machine.
    bool allowInsecureHttp = false;
};

}  // namespace engine
