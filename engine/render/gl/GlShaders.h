#pragma once

namespace engine {

/// GLSL 3.30 sources of the forward renderer: one program for every surface shader (the material's shader
/// picks a mode), and a depth-only program for the shadow map.
class GlShaders {
public:
    static const char* surfaceVertex();
    static const char* surfaceFragment();
    static const char* depthVertex();
    static const char* depthFragment();
};

}  // namespace engine
