#pragma once
#include <vector>

namespace engine {

/// GLSL 3.30 sources of every program the engine draws with: the forward renderer's one program for every
/// surface shader (the material's shader picks a mode) and its depth-only program for the shadow map, the UI's
/// program, and the film-noise image effect.
class GlShaders {
public:
    struct Program {
        const char* vertex;
        const char* fragment;
    };
    static const char* surfaceVertex();
    static const char* surfaceFragment();
    static const char* depthVertex();
    static const char* depthFragment();
    static const char* uiVertex();
    static const char* uiFragment();
    static const char* filmVertex();
    static const char* filmFragment();
    /// All of the above, so they can be made ahead of need.
    static std::vector<Program> all();
};

}  // namespace engine
