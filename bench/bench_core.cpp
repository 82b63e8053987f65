// Cost of the frame loop itself: components with frame and physics-step callbacks and nothing else to do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

class Busy : public engine::Component {
    ENGINE_COMPONENT(Busy)
public:
    int updates = 0;
    int steps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
};

void buildWorld(int objects) {
    for (int i = 0; i < objects; ++i) {
        auto* go = engine::GameObject::Create("Busy");
        go->AddComponent<Busy>();
        go->transform()->SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
    }
}

// One 60 Hz frame (with its physics steps at 0.02 s) over N components.
void BM_Frame(benchmark::State& state) {
    engine::Engine world;
    buildWorld(static_cast<int>(state.range(0)));
    world.Tick(0.0f);
    for (auto _ : state) world.Tick(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(200)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moving a parent of 300 children and reading every child's world position, as a car body does each step.
void BM_HierarchyMove(benchmark::State& state) {
    engine::Engine world;
    auto* car = engine::GameObject::Create("Car");
    for (int i = 0; i < 300; ++i) {
        auto* cube = engine::GameObject::Create("Cube", car->transform());
        cube->transform()->SetLocalPosition(engine::Vector3(i % 8 * 0.2f, i / 80 * 0.2f, (i / 8) % 10 * 0.2f));
    }
    float x = 0;
    for (auto _ : state) {
        car->transform()->SetPosition(engine::Vector3(x += 0.01f, 0, 0));
        float sum = 0;
        for (engine::Transform* c : car->transform()->children()) sum += c->position().x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HierarchyMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The whole loop overhead for a race scene of 200 objects must stay a small share of a 16.7 ms frame.
    engine::Engine world;
    buildWorld(200);
    world.Tick(0.0f);
    const int frames = 20000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Tick(1.0f / 60.0f);
    double perFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
    std::printf("frame loop, 200 objects: %.4f ms per frame (%.3f %% of a 16.7 ms frame)\n", perFrameMs,
                perFrameMs / 16.7 * 100.0);
    return 0;
}
