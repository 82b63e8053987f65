#pragma once

namespace velmora {

/// Makes the garage frame, panels, game mode, track list and car view components usable in content files.
/// Safe to call more than once.
class MenusContent {
public:
    static void Register();
};

}  // namespace velmora
