#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

/// The fixed 1280 x 720 window the GL figures are measured in; null with `error` set when there is no display.
inline std::unique_ptr<engine::Window> OpenBenchWindow(std::string& error) {
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.resizable = false;
    return engine::Window::Create(o, &error);
}

/// One line per measured configuration: frame rate, frame time and what the renderer drew.
inline void PrintRenderReport(const char* what, const engine::RenderModule& module, int frames, double seconds) {
    const auto& s = module.stats();
    std::printf("%-34s %7.1f fps  %6.2f ms/frame  %4d draw calls  %7d triangles  %4d shadow casters\n", what,
                frames / seconds, seconds * 1000 / frames, s.drawCalls, s.triangles, s.shadowCasters);
}
