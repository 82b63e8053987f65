#pragma once

namespace velmora {

/// Makes the race HUD, camera, pause panel and car presentation components usable in content files.
/// Safe to call more than once.
class RaceScreensContent {
public:
    static void Register();
};

}  // namespace velmora
