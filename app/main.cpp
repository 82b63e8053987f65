// The velmora executable: a window with the game, or a headless run for tests and benchmarks.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string scene;
    long long seed = -1;
    bool dev = false;
};

int runHeadless(engine::Engine& engine, const Options& o) {
    if (!o.scene.empty()) engine.switchSceneNow(o.scene);
    int frames = o.frames < 0 ? 600 : o.frames;
    const float frameTime = 1.0f / 60.0f;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Tick(frameTime);
    engine.SendApplicationQuit();
    engine::Log::Info("Headless run finished after " + std::to_string(frames) + " frames.");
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
    CLI11_PARSE(cli, argc, argv);

    engine::Engine engine;
    if (o.seed >= 0) engine::Random::InitState(static_cast<uint32_t>(o.seed));
    if (o.headless) return runHeadless(engine, o);
    // No window backend yet: behave as a headless run so that the command still works everywhere.
    return runHeadless(engine, o);
}
