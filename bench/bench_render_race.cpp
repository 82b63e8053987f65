// Frames per second of a live race in a 1280 × 720 window (under Xvfb: Mesa's software renderer): the authored
// scene of "03-sunny_coast" with six cars, the HUD and shadows, every car driven by its AI, each frame one
// simulated 1/60 s. Prints; asserts nothing. The aim is 60.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/content/SceneLoader.h"
#include "bench/RenderReport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "race/RaceContent.h"
#include "race/vehicles/Car.h"
#include "race/ai/AI.h"
#include "race/flow/LevelRace.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/flow/WindowedModules.h"
#include "race/input/ControlController.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes the first LevelRace found under the active scene's roots, or null when there is none;
// runFrames accepts that null.
velmora::LevelRace* findLevel() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (auto* level = root->GetComponentInChildren<velmora::LevelRace>()) return level;
    return nullptr;
}

/// Runs `frames` frames of 1/60 s; the player's car is kept on its AI once the race is on. Wall seconds.
double runFrames(engine::Engine& engine, velmora::LevelRace* level, int frames) {
    // The clock covers the whole loop, ticks and control override together.
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        // The step is fixed however long the frame really took, so 600 frames are 10 simulated
        // seconds on any machine.
        engine.Tick(1.0f / 60);
        // Checked after each tick because the race may begin partway through a call; until then
        // the player's controls are left alone.
        if (level != nullptr && level->raceManager && level->raceManager->isRacing && level->controlController)
            level->controlController->SetMoveControlEnabled(false);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::AudioSystem::UseNullBackend();
    // The name is the same for each run, so the directory is emptied first and no earlier save
    // influences the race.
    const auto data = std::filesystem::temp_directory_path() / "velmora_bench_render_race";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    velmora::RaceContent::Register();

    std::string error;
    auto window = OpenBenchWindow(error);
    if (!window) {
        std::printf("no window, the race is not rendered: %s\n", error.c_str());
        // A machine without a display is not counted as a failure, hence status 0.
        return 0;
    }
    int status = 0;
    {
        // The engine and modules live in a scope inside the window's, so both are gone before the
        // window they draw to.
        engine::Engine engine;
        velmora::WindowedModules::Options options;
        options.input = velmora::WindowedModules::Input::Scripted;
        velmora::WindowedModules modules(engine, *window, options);
        if (!modules.ok()) {
            std::printf("the race is not rendered: %s\n", modules.error().c_str());
            return 1;
        }
        engine::RenderModule& module = modules.render();

        velmora::VelmoraHeadlessRace::Options race;
        race.track = "03-sunny_coast";
        race.seed = 7;
        velmora::VelmoraHeadlessRace::Result launched;
        // A launch flagged builtInCode is refused even when Launch succeeds, because the figures
        // are meant for the authored scene.
        if (!velmora::VelmoraHeadlessRace::Launch(engine, race, launched) || launched.builtInCode) {
            std::printf("the race could not start: %s\n", launched.error.c_str());
            status = 1;
        } else {
            // One frame runs before the level is looked up; it belongs to no measurement.
            engine.Tick(1.0f / 60);
            velmora::LevelRace* level = findLevel();
            // Handing over the player's car takes two parts: its AI stops treating it as the
            // player's here, and runFrames switches the manual controls off once racing.
            if (level != nullptr && level->playerCar)
                if (AI* ai = level->playerCar->GetAI()) ai->isPlayer = false;
            const int frames = 600;
            // The frames run while the arguments are evaluated, so the report starts after them.
            // 150 frames are 2.5 simulated seconds.
            PrintRenderReport("countdown (grid, lights, HUD)", module, 150, runFrames(engine, level, 150));
            runFrames(engine, level, 150);  // the field pulls away from the grid
            PrintRenderReport("race, 1280 x 720, shadows", module, frames, runFrames(engine, level, frames));
            engine::QualitySettings::SetQualityLevel(0);
            // Ten unmeasured frames keep the cost of switching quality out of the next figure.
            runFrames(engine, level, 10);
            PrintRenderReport("race, shadows off", module, frames, runFrames(engine, level, frames));
            engine::QualitySettings::SetQualityLevel(1);
        }
        engine.SendApplicationQuit();
    }
    std::filesystem::remove_all(data);
    // A failed launch arrives here through status rather than an early return, so the quit and the
    // clean-up still happen.
    return status;
}
