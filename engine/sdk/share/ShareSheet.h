#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::sdk {

/// One request to the platform's share sheet.
struct ShareRequest {
    std::string text;
    /// The attached picture file; empty for text only.
    std::string file;
    /// Share options left out of the sheet ("MESSAGE", ...).
    std::vector<std::string> excludedOptions;
    /// Where the sheet's popover points, in screen pixels.
    Vector2 anchor;
};

/// The platform share sheet. The desktop stand-in logs and records each request; nothing leaves the machine.
class ShareSheet {
public:
    static void Share(const ShareRequest& request);
    /// Every request since start or the last clear (tests).
    static const std::vector<ShareRequest>& requests();
    static void ClearForTests();
};

}  // namespace engine::sdk
