#pragma once
#include <cstddef>

namespace engine {

struct HttpOptions {
    /// For the whole transfer, connection included.
    long timeoutMs = 15000;
    /// The longest reply body accepted; a longer one is cut off while it arrives and the request fails.
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    /// Lets plain http reach a host other than this machine.
    bool allowInsecureHttp = false;
};

}  // namespace engine
