// The velmora executable: a window with the game, or a headless run for tests and benchmarks.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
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
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/gl/GlProgramWorkshop.h"
#include "race/flow/Autopilot.h"
#include "race/flow/HeadlessModules.h"
#include "race/flow/QuickRaceHandOver.h"
#include "race/flow/WindowedModules.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "data/ShareData.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/console/DebugConsole.h"
#include "menus/Bootstrap.h"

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
    std::string allowProblems;
    std::string writeRegistry;
    std::string viaLoader;
    std::string track;
    int laps = 0;
    bool autopilot = false;
    std::string report;
    float timeLimit = 600.0f;
};

bool shouldStop(const engine::Engine& engine) { return engine.quitRequested() || engine::Application::isQuitRequested(); }

bool isQuickRaceTheme(const std::string& name) { return velmora::QuickRaceHandOver::IsTheme(name); }

/// The quick-race hand-over as the garage and the quick-race page write it, for the first car of the catalogue.
bool writeQuickRace(const std::string& theme, long long trackSeed = -1) {
    std::string error;
    if (velmora::VelmoraHeadlessRace::PrepareQuickRace(theme, error, trackSeed)) return true;
    engine::Log::Error(error);
    return false;
}

/// A theme scene generates its track from the hand-over: --seed is the track's seed, else the race draws one.
bool launchQuickRaceScene(engine::Engine& engine, const Options& o) {
    if (!writeQuickRace(o.scene, o.seed)) return false;
    velmora::VelmoraHeadlessRace::Options race;
    race.handOverReady = true;
    race.seed = o.seed;
    race.laps = o.laps;
    velmora::VelmoraHeadlessRace::Result launched;
    if (!velmora::VelmoraHeadlessRace::Launch(engine, race, launched)) {
        engine::Log::Error(launched.error);
        return false;
    }
    engine::Log::Info("Quick race on '" + o.scene + "': " +
                      (velmora::ShareData::Seed > 0 ? "track seed " + std::to_string(velmora::ShareData::Seed)
                                                    : std::string("the race draws the track seed")) + ".");
    return true;
}

int runHeadless(engine::Engine& engine, const Options& o) {
    // A screenshot of a headless run reads what the cameras would draw.
    velmora::HeadlessModules modules(engine, true);
    if (!o.viaLoader.empty()) {
        velmora::Loader::LoadScene(o.viaLoader, velmora::Loader::Type::BuiltIn);
    } else if (isQuickRaceTheme(o.scene)) {
        if (!launchQuickRaceScene(engine, o)) return 1;
    } else if (!o.scene.empty()) {
        GameSetup::StartScene(engine, o.scene);
    }
    int frames = o.frames < 0 ? 600 : o.frames;
    const float frameTime = 1.0f / 60.0f;
    int ran = 0;
    for (; ran < frames && !shouldStop(engine); ++ran) {
        if (!o.screenshot.empty() && ran == frames - 1) engine::ScreenCapture::CaptureScreenshot(o.screenshot);
        engine.Tick(frameTime);
    }
    engine.SendApplicationQuit();
    engine::Log::Info("Headless run finished after " + std::to_string(ran) + " frames in scene '" +
                      engine.activeScene()->name() + "'.");
    return !o.screenshot.empty() && !engine::ScreenCapture::lastCaptureSucceeded() ? 1 : 0;
}

/// A race on a campaign track without a window; prints the standings as one JSON object on stdout.
int runHeadlessRace(engine::Engine& engine, const Options& o) {
    auto modules = std::make_unique<velmora::HeadlessModules>(engine, false);
    velmora::VelmoraHeadlessRace::Options race;
    race.track = o.track;
    race.laps = o.laps;
    race.seed = o.seed;
    race.autopilot = o.autopilot;
    race.timeLimitSeconds = o.timeLimit;
    // A theme races as the quick-race page starts it; the race level draws the track seed from --seed.
    race.handOverReady = isQuickRaceTheme(o.track);
    velmora::VelmoraHeadlessRace::Result result;
    if (race.handOverReady && !velmora::VelmoraHeadlessRace::PrepareQuickRace(o.track, result.error)) {
        result.track = o.track;
    } else {
        result = velmora::VelmoraHeadlessRace::Run(engine, race);
        if (result.trackSeed > 0) engine::Log::Info("Quick race on '" + o.track + "': track seed " + std::to_string(result.trackSeed) + ".");
    }
    engine.SendApplicationQuit();
    modules.reset();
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

int runWindowed(engine::Engine& engine, const Options& o, velmora::WindowedModules& modules) {
    if (!modules.ok()) {
        engine::Log::Error(modules.error());
        return 1;
    }
    std::unique_ptr<velmora::Autopilot> autopilot;
    if (!o.track.empty()) {
        // The countdown of the pause panel's traffic lights starts the race, as after the track list.
        velmora::VelmoraHeadlessRace::Options race;
        race.track = o.track;
        race.laps = o.laps;
        race.seed = o.seed;
        // A theme races as the quick-race page starts it.
        race.handOverReady = isQuickRaceTheme(o.track);
        if (race.handOverReady && !writeQuickRace(o.track)) return 1;
        velmora::VelmoraHeadlessRace::Result launched;
        if (!velmora::VelmoraHeadlessRace::Launch(engine, race, launched)) {
            engine::Log::Error(launched.error);
            return 1;
        }
        if (launched.builtInCode)
            engine::Log::Info("The scene of '" + o.track + "' has no race level yet; racing on a circuit assembled in code.");
        if (o.autopilot) {
            // Its keys go in after the window's, each frame.
            autopilot = std::make_unique<velmora::Autopilot>();
            engine.AddModule(autopilot.get());
        }
    } else if (isQuickRaceTheme(o.scene)) {
        if (!launchQuickRaceScene(engine, o)) return 1;
    } else {
        std::string scene = o.scene;
        if (scene.empty() && !o.screenshot.empty()) scene = engine::RenderTestScene::kName;
        // With nothing asked for, the game starts where a player starts it.
        if (scene.empty()) scene = velmora::Bootstrap::kSceneName;
        GameSetup::StartScene(engine, scene);
    }

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    int frames = !o.screenshot.empty() && o.frames < 1 ? 1 : o.frames;
    // A capture shows the same moment however slow the renderer is: its frames run at a fixed 1/60 s.
    const bool fixedStep = !o.screenshot.empty();
    for (int i = 0; (frames < 0 || i < frames) && !shouldStop(engine); ++i) {
        if (!o.screenshot.empty() && i == frames - 1) engine::ScreenCapture::CaptureScreenshot(o.screenshot);
        auto now = clock::now();
        float dt = fixedStep ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Tick(dt);
        if (fixedStep) continue;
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
    if (autopilot) engine.RemoveModule(autopilot.get());
    if (!o.screenshot.empty()) {
        // The capture logs its own failure; the exit status must tell it too.
        if (!engine::ScreenCapture::lastCaptureSucceeded()) return 1;
        engine::Log::Info("Screenshot written to " + o.screenshot);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Run by the game itself to make its shader programs apart (GlProgramWorkshop): that and nothing else.
    if (argc == 3 && std::string_view(argv[1]) == engine::GlProgramWorkshop::kArgument) {
        engine::Application::SetTemporaryCachePath(argv[2]);
        return engine::GlProgramWorkshop::KeepAll();
    }
    CLI::App cli{"Velmora: race a car of cubes against five opponents."};
    Options o;
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time");
    cli.add_option("--frames", o.frames, "Number of frames to run, then exit");
    cli.add_option("--data-dir", o.dataDir, "Folder for player data (default $XDG_DATA_HOME/velmora)");
    cli.add_option("--scene", o.scene, "Scene to start with");
    cli.add_option("--seed", o.seed,
                   "Seed of the global random generator; with --headless --scene <quick-race theme> the track's seed");
    cli.add_flag("--dev", o.dev, "Enable the debug console and developer tools");
    cli.add_option("--screenshot", o.screenshot,
                   "Render --frames N frames in a window at 1/60 s each, write frame N to this PNG file and exit");
    cli.add_flag("--fullscreen", o.fullScreen, "Start in full screen");
    cli.add_flag("--vsync", o.vsync, "Wait for the display's refresh");
    cli.add_option("--via-loader", o.viaLoader, "Go to this built-in scene through the loading scene");
    cli.add_flag("--check-content", o.checkContent, "Load every shipped scene, template and data file, report problems");
    cli.add_option("--allow-problems", o.allowProblems,
                   "With --check-content: a file of known problems to count apart (\"<line> | <reason>\")");
    cli.add_option("--write-registry", o.writeRegistry,
                   "Write the component types, their fields and declared children as JSON to this file and exit");
    cli.add_option("--track", o.track,
                   "Race this campaign track (its scene key) in the window; with --headless race it, or a quick-race "
                   "theme, and exit");
    cli.add_option("--laps", o.laps, "Laps of the headless race (default: the track's)");
    cli.add_flag("--autopilot", o.autopilot, "The player's car is driven at its keys by an AI driver (tests and benchmarks)");
    cli.add_option("--report", o.report, "Standings format at the end of a headless race")->check(CLI::IsMember({"json"}));
    cli.add_option("--time-limit", o.timeLimit, "Simulated seconds after which a headless race stops")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                char* end = nullptr;
                const double seconds = std::strtod(text.c_str(), &end);
                const bool number = end != text.c_str() && *end == '\0';
                if (number && seconds > 0.0 && seconds <= velmora::VelmoraHeadlessRace::kMaxTimeLimitSeconds) return {};
                return "must be a number of seconds above 0 and at most " +
                       std::to_string(static_cast<int>(velmora::VelmoraHeadlessRace::kMaxTimeLimitSeconds));
            },
            "SECONDS"));
    CLI11_PARSE(cli, argc, argv);
    engine::sdk::DebugConsole::SetDevMode(o.dev);

    if (o.checkContent) {
        engine::Engine engine;
        return GameSetup::CheckContent(std::cout, o.allowProblems);
    }
    if (!o.writeRegistry.empty()) {
        engine::Engine engine;
        return GameSetup::WriteRegistry(o.writeRegistry);
    }
    engine::Engine engine;
    if (o.seed >= 0) engine::Random::InitState(static_cast<uint32_t>(o.seed));
    const bool race = o.headless && !o.track.empty();
    // A headless theme scene writes a quick-race save of its own: keep it off the player's.
    const bool themeScene = o.headless && o.track.empty() && isQuickRaceTheme(o.scene);
    std::string scratch;
    if (!o.dataDir.empty()) {
        engine::Application::SetPersistentDataPath(o.dataDir);
    } else if (race || themeScene || (!o.track.empty() && !o.screenshot.empty())) {
        // A captured race is a test run too: it must not touch the player's save.
        scratch = scratchDataDir();
        if (scratch.empty()) {
            engine::Log::Error("No scratch folder for the race's data; pass --data-dir.");
            return 1;
        }
        engine::Application::SetPersistentDataPath(scratch);
    }
    // Two copies on one data folder would each write over the other's save and settings.
    engine::DataFolderLock folderLock;
    std::string lockDetail;
    const std::string dataFolder = engine::Application::persistentDataPath();
    switch (folderLock.Acquire(dataFolder, lockDetail)) {
        case engine::DataFolderLock::Result::Held: break;
        case engine::DataFolderLock::Result::InUse:
            engine::Log::Error("The data folder " + dataFolder + " is in use by another copy of Velmora" +
                               (lockDetail.empty() ? std::string() : " (" + lockDetail + ")") +
                               "; close that copy first, or start this one with another --data-dir.");
            return 1;
        case engine::DataFolderLock::Result::Unavailable:
            engine::Log::Warning("The data folder cannot be locked (" + lockDetail + "); another copy could share it.");
            break;
    }
    GameSetup::RegisterContent();
    // Every way out flushes what is queued and removes a scratch data folder.
    auto finish = [&scratch](int status) {
        GameSetup::Shutdown();
        if (!scratch.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        }
        return status;
    };
    if (race) {
        engine::AudioSystem::UseNullBackend();
        return finish(runHeadlessRace(engine, o));
    }
    if (o.headless) {
        engine::AudioSystem::UseNullBackend();
        return finish(runHeadless(engine, o));
    }

    // Programs missing from the cache are made by a run of this executable, not by this process.
    std::error_code selfError;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", selfError);
    if (!selfError) engine::GlProgramWorkshop::SetHelper(self.string());
    velmora::WindowedModules::Options wo;
    wo.window.fullScreen = o.fullScreen;
    wo.window.vsync = o.vsync;
    wo.debugConsole = true;
    {
        velmora::WindowedModules modules(engine, wo);
        if (modules.windowOpened()) return finish(runWindowed(engine, o, modules));
        engine::Log::Warning("No window (" + modules.error() + "); running headless.");
    }
    engine::AudioSystem::UseNullBackend();
    return finish(o.track.empty() ? runHeadless(engine, o) : runHeadlessRace(engine, o));
}
