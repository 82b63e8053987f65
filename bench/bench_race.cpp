// A six-car, three-lap headless race on the authored "03-sunny_coast": simulated seconds per wall second, peak
// memory, and the per-step cost of physics, the cars, the drivers and the referee.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "race/RaceContent.h"
#include "race/ai/AI.h"
#include "race/flow/HeadlessModules.h"
#include "race/flow/LevelRace.h"
#include "race/flow/VelmoraHeadlessRace.h"

namespace {
using velmora::VelmoraHeadlessRace;

/// Peak resident memory of the process in MB (VmHWM).
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void FreshWorld() {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmora_bench_race";
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / "data");
    // The engine made next starts a fresh run: settings, catalogue, campaign, save and hand-over.
    engine::Application::SetPersistentDataPath(dir.string());
}

VelmoraHeadlessRace::Options RaceOptions() {
    VelmoraHeadlessRace::Options o;
    o.track = "03-sunny_coast";
    o.laps = 3;
    o.seed = 7;
    o.autopilot = true;
    return o;
}

void BM_HeadlessRace(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::AudioSystem::UseNullBackend();
    velmora::RaceContent::Register();
    double simulated = 0, wall = 0;
    VelmoraHeadlessRace::StepCosts costs;
    int finished = 0;
    for (auto _ : state) {
        FreshWorld();
        engine::Engine world;
        // The same modules as `velmora --headless --track`: cameras cull, the UI lays out, nothing is drawn.
        velmora::HeadlessModules modules(world, false);
        const auto result = VelmoraHeadlessRace::Run(world, RaceOptions(), &costs);
        simulated += result.simulatedSeconds;
        wall += result.wallSeconds;
        finished = 0;
        for (const auto& s : result.standings) finished += s.finished ? 1 : 0;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["finished"] = finished;
    const double steps = static_cast<double>(costs.steps > 0 ? costs.steps : 1);
    const double frames = static_cast<double>(costs.frames > 0 ? costs.frames : 1);
    state.counters["physics_us_per_step"] = costs.physicsSeconds / steps * 1e6;
    state.counters["cars_us_per_step"] = costs.carsSeconds / steps * 1e6;
    // The frame callbacks: drivers, referee, controls and the cars' frame steps together.
    state.counters["frame_callbacks_us_per_frame"] = costs.driversSeconds / frames * 1e6;
    // Culling for the visibility calls and the UI's layout.
    state.counters["view_us_per_frame"] = costs.viewSeconds / frames * 1e6;
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(2);

/// A race run to mid-field: 20 simulated seconds after the start.
struct MidRace {
    engine::Engine world;
    velmora::LevelRace* level = nullptr;
    MidRace() {
        FreshWorld();
        auto o = RaceOptions();
        o.timeLimitSeconds = 23.0f;
        VelmoraHeadlessRace::Run(world, o);
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* l = root->GetComponentInChildren<velmora::LevelRace>()) level = l;
    }
};

void BM_DriverStep(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    MidRace race;
    std::vector<AI*> drivers;
    for (const auto& r : race.level->raceManager->racers)
        if (auto* ai = dynamic_cast<AI*>(r->ai.get())) drivers.push_back(ai);
    for (auto _ : state)
        for (AI* ai : drivers) benchmark::DoNotOptimize(ai->NavigateTowardsWaypoint(1.0f));
    state.counters["drivers"] = static_cast<double>(drivers.size());
    state.SetLabel("all six drivers' navigation step (each acts every second frame)");
}
BENCHMARK(BM_DriverStep)->Unit(benchmark::kMicrosecond);

void BM_RefereeFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    MidRace race;
    RaceManager* referee = race.level->raceManager.get();
    for (auto _ : state) referee->Update();
    state.SetLabel("the race manager's frame step");
}
BENCHMARK(BM_RefereeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
