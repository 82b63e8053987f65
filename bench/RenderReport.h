#pragma once
#include <cstdio>

#include "engine/render/RenderModule.h"

/// One line per measured configuration: frame rate, frame time and what the renderer drew.
inline void PrintRenderReport(const char* what, const engine::RenderModule& module, int frames, double seconds) {
    const auto& s = module.stats();
    std::printf("%-34s %7.1f fps  %6.2f ms/frame  %4d draw calls  %7d triangles  %4d shadow casters\n", what,
                frames / seconds, seconds * 1000 / frames, s.drawCalls, s.triangles, s.shadowCasters);
}
