#pragma once
#include <string_view>

namespace velmora {

/// The gate of the developer tools that act (send, grant, load): they run only when the game was started
/// with --dev, and otherwise say so once in the log.
class DevOnly {
public:
    /// True with --dev; otherwise logs the warning "<tool> needs --dev".
    static bool allowed(std::string_view tool);
};

}  // namespace velmora
