#pragma once

namespace engine {

/// Counters of the last rendered frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int visibleRenderers = 0;
    int shadowCasters = 0;
    int cameras = 0;
};

}  // namespace engine
