// The velmora executable: a window with the game, or a headless run for tests and benchmarks.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <memory>
#include <string>
#include <thread>

#include "app/GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "data/Loader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "race/flow/VelmoraHeadlessRace.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string scene;
    long long seed = -1;
    bool dev = false;
    std::string screenshot;
    bool fullScreen = false;
    bool vsync = false;
    bool checkContent = false;
    std::string viaLoader;
    std::string track;
    int laps = 0;
    bool autopilot = false;
    std::string report;
    float timeLimit = 600.0f;
};

bool shouldStop(const engine::Engine& engine) { return engine.quitRequested() || engine::Application::isQuitRequested(); }

int runHeadless(engine::Engine& engine, const Options& o) {
    engine::NullRenderBackend backend;
    engine::RenderModule render(backend);
    engine::ScriptedInput input;
    engine::UiModule ui;
    engine.AddModule(&render);
    engine.AddModule(&input);
    engine.AddModule(&ui);
    if (!o.viaLoader.empty()) {
        velmora::Loader::LoadScene(o.viaLoader, velmora::Loader::Type::BuiltIn);
    } else if (!o.scene.empty()) {
        engine.switchSceneNow(o.scene);
    }
    int frames = o.frames < 0 ? 600 : o.frames;
    const float frameTime = 1.0f / 60.0f;
    int ran = 0;
    for (; ran < frames && !shouldStop(engine); ++ran) {
        if (!o.screenshot.empty() && ran == frames - 1) engine::ScreenCapture::CaptureScreenshot(o.screenshot);
        engine.Tick(frameTime);
    }
    engine.SendApplicationQuit();
    engine.RemoveModule(&ui);
    engine.RemoveModule(&input);
    engine.RemoveModule(&render);
    engine::Log::Info("Headless run finished after " + std::to_string(ran) + " frames in scene '" +
                      engine.activeScene()->name() + "'.");
    return !o.screenshot.empty() && !engine::ScreenCapture::lastCaptureSucceeded() ? 1 : 0;
}

/// A race on a campaign track without a window; prints the standings as one JSON object on stdout.
int runHeadlessRace(engine::Engine& engine, const Options& o) {
    engine::NullRenderBackend backend;
    engine::RenderModule render(backend);
    engine::ScriptedInput input;
    engine::UiModule ui;
    engine.AddModule(&render);
    engine.AddModule(&input);
    engine.AddModule(&ui);
    velmora::VelmoraHeadlessRace::Options race;
    race.track = o.track;
    race.laps = o.laps;
    race.seed = o.seed;
    race.autopilot = o.autopilot;
    race.timeLimitSeconds = o.timeLimit;
    const auto result = velmora::VelmoraHeadlessRace::Run(engine, race);
    engine.SendApplicationQuit();
    engine.RemoveModule(&ui);
    engine.RemoveModule(&input);
    engine.RemoveModule(&render);
    if (result.builtInCode)
        engine::Log::Info("The scene of '" + o.track + "' has no race level yet; raced on a circuit assembled in code.");
    if (o.report == "json") std::cout << velmora::VelmoraHeadlessRace::ToJson(result) << std::endl;
    if (!result.ok) {
        engine::Log::Error(result.error);
        return 1;
    }
    return 0;
}

/// A throwaway data folder, so that a test race never touches the player's save and settings.
std::string scratchDataDir() {
    char pattern[] = "/tmp/velmora-race-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? std::string(made) : std::string();
}

int runWindowed(engine::Engine& engine, const Options& o, engine::Window& window) {
    std::unique_ptr<engine::GlRenderBackend> backend;
    try {
        backend = std::make_unique<engine::GlRenderBackend>([&window] { window.SwapBuffers(); });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The renderer could not start: ") + e.what());
        return 1;
    }
    engine::RenderModule render(*backend);
    engine::SdlInput input;
    engine::UiModule ui(std::make_unique<engine::UiGlRenderer>());
    engine.AddModule(&window);
    engine.AddModule(&input);
    engine.AddModule(&render);
    engine.AddModule(&ui);

    std::string scene = o.scene;
    if (scene.empty() && !o.screenshot.empty()) scene = engine::RenderTestScene::kName;
    if (!scene.empty()) engine.switchSceneNow(scene);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    int frames = !o.screenshot.empty() && o.frames < 1 ? 1 : o.frames;
    for (int i = 0; (frames < 0 || i < frames) && !shouldStop(engine); ++i) {
        if (!o.screenshot.empty() && i == frames - 1) engine::ScreenCapture::CaptureScreenshot(o.screenshot);
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Tick(dt);
        // Sleep off the rest of the frame when a frame rate is asked for; otherwise run as fast as we can.
        int fps = engine::FrameRate::targetFrameRate();
        if (fps > 0) {
            next += std::chrono::nanoseconds(1'000'000'000LL / fps);
            auto after = clock::now();
            if (next > after) std::this_thread::sleep_until(next);
            else next = after;
        } else {
            next = clock::now();
        }
    }
    engine.SendApplicationQuit();
    engine.RemoveModule(&ui);
    engine.RemoveModule(&render);
    engine.RemoveModule(&input);
    engine.RemoveModule(&window);
    if (!o.screenshot.empty()) {
        // The capture logs its own failure; the exit status must tell it too.
        if (!engine::ScreenCapture::lastCaptureSucceeded()) return 1;
        engine::Log::Info("Screenshot written to " + o.screenshot);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Velmora: race a car of cubes against five opponents."};
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time");
    cli.add_option("--frames", o.frames, "Number of frames to run, then exit");
    cli.add_option("--data-dir", o.dataDir, "Folder for player data (default $XDG_DATA_HOME/velmora)");
    cli.add_option("--scene", o.scene, "Scene to start with");
    cli.add_option("--seed", o.seed, "Seed of the global random generator");
    cli.add_flag("--dev", o.dev, "Enable the debug console and developer tools");
    cli.add_option("--screenshot", o.screenshot, "Render the frames, write the last one to this PNG file and exit");
    cli.add_flag("--fullscreen", o.fullScreen, "Start in full screen");
    cli.add_flag("--vsync", o.vsync, "Wait for the display's refresh");
    cli.add_option("--via-loader", o.viaLoader, "Go to this built-in scene through the loading scene");
    cli.add_flag("--check-content", o.checkContent, "Load every shipped scene, template and data file, report problems");
    cli.add_option("--track", o.track, "With --headless: race this campaign track (its scene key) and exit");
    cli.add_option("--laps", o.laps, "Laps of the headless race (default: the track's)");
    cli.add_flag("--autopilot", o.autopilot, "An AI driver steers the player's car too (tests and benchmarks)");
    cli.add_option("--report", o.report, "Standings format at the end of a headless race")->check(CLI::IsMember({"json"}));
    cli.add_option("--time-limit", o.timeLimit, "Simulated seconds after which a headless race stops");
    CLI11_PARSE(cli, argc, argv);

    if (o.checkContent) {
        engine::Engine engine;
        return GameSetup::CheckContent(std::cout);
    }
    engine::Engine engine;
    if (o.seed >= 0) engine::Random::InitState(static_cast<uint32_t>(o.seed));
    const bool race = o.headless && !o.track.empty();
    std::string scratch;
    if (!o.dataDir.empty()) {
        engine::Application::SetPersistentDataPath(o.dataDir);
    } else if (race) {
        scratch = scratchDataDir();
        if (scratch.empty()) {
            engine::Log::Error("No scratch folder for the race's data; pass --data-dir.");
            return 1;
        }
        engine::Application::SetPersistentDataPath(scratch);
    }
    GameSetup::RegisterContent();
    int status = 0;
    if (race) {
        engine::AudioSystem::UseNullBackend();
        status = runHeadlessRace(engine, o);
        GameSetup::Shutdown();
        if (!scratch.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        }
        return status;
    }
    if (o.headless) {
        engine::AudioSystem::UseNullBackend();
        status = runHeadless(engine, o);
        GameSetup::Shutdown();
        return status;
    }

    engine::WindowOptions wo;
    wo.fullScreen = o.fullScreen;
    wo.vsync = o.vsync;
    std::string error;
    auto window = engine::Window::Create(wo, &error);
    if (!window) {
        engine::Log::Warning("No window (" + error + "); running headless.");
        engine::AudioSystem::UseNullBackend();
        status = runHeadless(engine, o);
    } else {
        status = runWindowed(engine, o, *window);
    }
    GameSetup::Shutdown();
    return status;
}
