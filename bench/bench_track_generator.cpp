// Cost of one whole generation of a 64-piece track on the test theme: reset, runs, decorations, ground tiles
// and the waypoint chain. Printed, never asserted; the aim is under 20 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/fixtures/track/generator/TrackKit.h"

namespace {

void BM_Generate64(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    fixtures::Level level = fixtures::MakeLevel();
    level.generator->_trackLength = 64;
    int seed = 1;
    size_t pieces = 0;
    for (auto _ : state) {
        level.generator->Generate(seed++);
        pieces += level.generator->_rule.trackList.size();
    }
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces) / static_cast<double>(state.iterations()));
    state.SetLabel("target: under 20 ms");
}
BENCHMARK(BM_Generate64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
