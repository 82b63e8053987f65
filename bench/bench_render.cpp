// Frames per second and draw calls of the render test scene at 1280 × 720 (under Xvfb: Mesa's software
// renderer), and the CPU side alone with the null backend. Prints; asserts nothing.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/RenderReport.h"
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/null/NullRenderBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

// The 1/60 s is simulated time, not pacing: 300 frames always advance the game by 5 s, and the
// return value is the real time they took.
double runFrames(engine::Engine& engine, int frames) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    engine::RenderTestScene::Register();
    const int frames = 300;
    {
        // The inner scope destroys this engine and its null backend before the windowed engine is
        // created.
        engine::Engine engine;
        engine::NullRenderBackend backend;
        engine::RenderModule module(backend);
        engine.AddModule(&module);
        engine.switchSceneNow(engine::RenderTestScene::kName);
        // Warm-up: the returned time is dropped, so first-frame costs stay out of the report.
        runFrames(engine, 30);
        // The module goes in by reference and its stats are read inside the call, after runFrames
        // has finished, so they describe the measured frames.
        PrintRenderReport("null backend (CPU only)", module, frames, runFrames(engine, frames));
        engine.RemoveModule(&module);
    }
    std::string error;
    auto window = OpenBenchWindow(error);
    if (!window) {
        std::printf("no window, GL figures skipped: %s\n", error.c_str());
        // A missing display is not a failure, since the CPU figures are already printed.
        return 0;
    }
    engine::Engine engine;
    // The callback refers to window, which is declared earlier and therefore outlives the backend.
    engine::GlRenderBackend backend([&] { window->SwapBuffers(); });
    engine::RenderModule module(backend);
    engine.AddModule(window.get());
    engine.AddModule(&module);
    engine.switchSceneNow(engine::RenderTestScene::kName);
    runFrames(engine, 30);
    PrintRenderReport("OpenGL 1280 x 720", module, frames, runFrames(engine, frames));
    engine::QualitySettings::SetQualityLevel(0);
    // These untimed frames keep the cost of switching quality out of the next figure.
    runFrames(engine, 10);
    PrintRenderReport("OpenGL, shadows off", module, frames, runFrames(engine, frames));
    engine::QualitySettings::SetQualityLevel(1);
    engine.RemoveModule(&module);
    engine.RemoveModule(window.get());
    return 0;
}
