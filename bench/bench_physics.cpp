// Cost of one physics step of a busy race: six driving cars probing the ground on a road of 64 pieces, with 400
// loose debris cubes; the cars once as compounds of 300 boxes each, once with one box each. Printed, never asserted;
// the aim is under 1 ms a step on one core.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Throttle and a weave, as a driving model would push a car each step.
class Driver : public Component {
    ENGINE_COMPONENT(Driver)
public:
    float phase = 0;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        phase += 0.02f;
        rb->AddRelativeForce(Vector3(0, 0, 6), ForceMode::Acceleration);
        rb->AddRelativeTorque(Vector3(0, std::sin(phase) * 2, 0), ForceMode::Acceleration);
        // The ground probe every car casts each step.
        RaycastHit hit;
        Physics::Raycast(transform()->position() + Vector3(0, 0.5f, 0), Vector3::down, hit, 2, ~1);
    }
};

void buildRoad() {
    for (int i = 0; i < 64; ++i) {
        auto* go = GameObject::Create("Road");
        go->SetLayer(9);
        go->transform()->SetPosition(Vector3(static_cast<float>(i % 8) * 16 - 64, -0.5f, static_cast<float>(i / 8) * 16 - 64));
        go->AddComponent<BoxCollider>()->SetSize(Vector3(16, 1, 16));
    }
}

void buildCar(int index, bool cubes) {
    auto* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(static_cast<float>(index % 3) * 12 - 12, 0.6f, static_cast<float>(index / 3) * 16 - 8));
    if (!cubes) car->AddComponent<BoxCollider>()->SetSize(Vector3(3, 1, 12.5f));
    for (int x = 0; x < 6 && cubes; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 25; ++z) {
                auto* cube = GameObject::Create("Cube", car->transform());
                cube->transform()->SetLocalPosition(Vector3(-1.25f + 0.5f * x, 0.25f + 0.5f * y, -6 + 0.5f * z));
                cube->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
            }
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetMass(1200);
    rb->SetCenterOfMass(Vector3(0, 0.3f, 0));
    rb->SetSleepAllowed(false);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb->SetAngularDrag(2);
    car->AddComponent<Driver>()->phase = static_cast<float>(index);
}

void buildDebris() {
    for (int i = 0; i < 400; ++i) {
        auto* go = GameObject::Create("Debris");
        go->transform()->SetPosition(Vector3(static_cast<float>(i % 20) * 2.5f - 25, 1.0f + static_cast<float>(i % 3), static_cast<float>(i / 20) * 2.5f + 20));
        go->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
        go->AddComponent<Rigidbody>()->SetMass(5);
    }
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// Thread CPU time, so that other work on the machine counts less.
double msPerStep(Engine& engine, int steps) {
    double start = cpuMs();
    engine.RunFrames(steps, 0.02f);
    return (cpuMs() - start) / steps;
}

void run(const char* title, bool cubes, int iterations) {
    Engine engine;
    if (iterations > 0) PhysicsWorld::Get().SetSolverIterations(iterations);
    auto buildStart = std::chrono::steady_clock::now();
    buildRoad();
    for (int i = 0; i < 6; ++i) buildCar(i, cubes);
    buildDebris();
    PhysicsWorld::Get().SyncTransforms();
    std::chrono::duration<double, std::milli> build = std::chrono::steady_clock::now() - buildStart;
    std::printf("%s\n", title);
    std::printf("  build                 %8.2f ms\n", build.count());
    std::printf("  first 100 steps       %8.3f ms/step (debris falling)\n", msPerStep(engine, 100));
    std::vector<double> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(msPerStep(engine, 125));
    std::sort(blocks.begin(), blocks.end());
    std::printf("  next 1000 steps       %8.3f ms/step best block, %.3f median (debris settled, cars driving)\n",
                blocks.front(), blocks[blocks.size() / 2]);
}

}  // namespace

// An argument sets the solver's iterations (the world's default otherwise).
int main(int argc, char** argv) {
    int iterations = argc > 1 ? std::atoi(argv[1]) : 0;
    std::printf("bench_physics: 64 road pieces, 400 debris cubes, 6 driving cars probing the ground, step 0.02 s, "
                "thread CPU time\n");
    run("cars of 300 box colliders each (a compound per car)", true, iterations);
    run("cars of one box collider each (as the game builds them)", false, iterations);
    return 0;
}
