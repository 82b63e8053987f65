/*
 * Splits the wall time of sampled frames into kinds with two sources: a pair of engine modules
 * that clock each frame and physics step, and the callback profiler, which reports the seconds of
 * component callbacks. Callback time inside a physics step is taken out of the physics figure and
 * booked under the component's kind, and time that neither source claims goes to the rest. Sums
 * grow over the sampled frames and are divided by the sampled steps only when read. Attach comes
 * before the frames to measure, and Detach while both engine and profile still live.
 */
#pragma once
#include <chrono>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/CallbackProfiler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

/// Where the wall time of a race goes, per physics step: the physics world's step (its contact handlers left
/// out), the hazards' and the boosters' callbacks, the cars' and drivers' callbacks, and the rest of the frame
/// (race manager, UI layout, culling). One frame in `sampleEvery` is measured, so the timing itself does not
/// slow the race it measures.
class RaceProfile : public engine::CallbackProfiler::Sink {
public:
    // KindCount stays last: it sizes the name table and the sums, and the names follow this order.
    enum Kind { Physics, Hazards, Boosters, Cars, Rest, KindCount };
    static constexpr const char* kKindNames[KindCount] = {"physics", "hazards", "boosters", "cars", "rest"};

    explicit RaceProfile(int sampleEvery = 8) : early_(*this, true), late_(*this, false), every_(sampleEvery) {}

    void Attach(engine::Engine& engine) {
        engine.AddModule(&early_);
        engine.AddModule(&late_);
        engine::CallbackProfiler::SetSink(this);
    }
    // Recording is switched off here too, because once the probes are gone no endFrame would do
    // it.
    void Detach(engine::Engine& engine) {
        engine::CallbackProfiler::SetSink(nullptr);
        engine::CallbackProfiler::SetRecording(false);
        engine.RemoveModule(&early_);
        engine.RemoveModule(&late_);
    }

    /// Microseconds per physics step of each kind, over the measured frames.
    double MicrosPerStep(Kind kind) const {
        // 0.006 s of one kind over 20 sampled steps gives 300 microseconds; before the first
        // sampled step the answer is 0, not a division by zero.
        return sampledSteps_ > 0 ? seconds_[kind] / static_cast<double>(sampledSteps_) * 1e6 : 0.0;
    }
    double TotalMicrosPerStep() const {
        double sum = 0;
        for (int k = 0; k < KindCount; ++k) sum += MicrosPerStep(static_cast<Kind>(k));
        return sum;
    }

    // Called back by the profiler. A callback inside a physics step is also noted in
    // handledInPhysics_, so that endStep can subtract it.
    void Spent(const engine::Component& component, double seconds) override {
        const Kind kind = KindOf(component);
        seconds_[kind] += seconds;
        if (inPhysics_) handledInPhysics_ += seconds;
        callbacks_ += seconds;
    }

private:
    // Brackets each frame and each physics world step: one module runs before every other, one after.
    class Probe : public engine::EngineModule {
    public:
        Probe(RaceProfile& profile, bool early) : profile_(profile), early_(early) {}
        int order() const override { return early_ ? -1000 : 1000; }
        void BeginFrame() override {
            if (early_) profile_.beginFrame();
        }
        // The early probe starts the step's clock and the late one stops it, so the steps of the
        // modules between them are what gets timed.
        void FixedStep(float) override { early_ ? profile_.beginStep() : profile_.endStep(); }
        void EndFrame() override {
            if (!early_) profile_.endFrame();
        }

    private:
        RaceProfile& profile_;
        bool early_;
    };
    using Clock = std::chrono::steady_clock;

    void beginFrame() {
        // With every_ at 8, frames 0, 8 and 16 are measured. The counter advances in skipped
        // frames too, and every_ must not be 0, being the divisor.
        sampling_ = frame_++ % every_ == 0;
        engine::CallbackProfiler::SetRecording(sampling_);
        if (!sampling_) return;
        frameStart_ = Clock::now();
        callbacks_ = 0;
        physics_ = 0;
        handledInSteps_ = 0;
    }
    void beginStep() {
        if (!sampling_) return;
        inPhysics_ = true;
        handledInPhysics_ = 0;
        stepStart_ = Clock::now();
    }
    void endStep() {
        if (!sampling_) return;
        inPhysics_ = false;
        const double step = std::chrono::duration<double>(Clock::now() - stepStart_).count();
        physics_ += step;
        // A step of 2.0 ms with 0.5 ms of callbacks adds 1.5 ms to physics; Spent has already
        // booked the 0.5 ms.
        seconds_[Physics] += step - handledInPhysics_;
        handledInSteps_ += handledInPhysics_;
        ++sampledSteps_;
    }
    void endFrame() {
        if (!sampling_) return;
        engine::CallbackProfiler::SetRecording(false);
        // A 10 ms frame with 4 ms of steps and 3 ms of callbacks, 1 ms of them inside steps,
        // leaves 10 - 4 - (3 - 1) = 4 ms.
        const double frame = std::chrono::duration<double>(Clock::now() - frameStart_).count();
        // Every callback was counted by its kind; what is left of the frame is the engine's own work.
        seconds_[Rest] += frame - physics_ - (callbacks_ - handledInSteps_);
    }

    // Keyed by the dynamic type, so the name lookups of Classify run once per component class and
    // not at every callback.
    Kind KindOf(const engine::Component& c) {
        const std::type_index type(typeid(c));
        auto it = kinds_.find(type);
        if (it != kinds_.end()) return it->second;
        return kinds_[type] = Classify(c);
    }
    static bool IsA(const engine::Component& c, const std::vector<const char*>& names) {
        for (const char* name : names) {
            // A name the registry does not know is skipped without a message.
            const engine::ComponentTypeInfo* info = engine::ComponentRegistry::Find(name);
            if (info != nullptr && info->isInstance && info->isInstance(c)) return true;
        }
        return false;
    }
    static Kind Classify(const engine::Component& c) {
        static const std::vector<const char*> hazards = {
            "DestructibleObstacle", "SawBladeController", "SawController",      "RocketLauncherController",
            "BarrierController",    "BarrierSideController", "PistonController", "PistonBushController",
            "SpeedBumpController",  "PropellerController",  "PropellerFanController", "RailwayManager",
            "Locomotive",           "Fountain"};
        static const std::vector<const char*> boosters = {
            "BoosterAction", "AIBehaviour", "BoosterController", "HaloMaterial",       "HaloShape",
            "Rocket",        "IceBall",     "IceBlock",          "CollectableBlueprint", "CollectableBlueprintLine"};
        static const std::vector<const char*> cars = {
            "Car",                     "VehicleBase",       "CarView", "DestructibleVehicle", "DestroybleCarElement",
            "ParticleRigidController", "VehicleParticleManager", "Skidmarks", "ReturnToRace", "AI",
            "AICheatController",       "Spring"};
        // The first match wins: a component that fits two lists counts under the earlier one.
        if (IsA(c, hazards)) return Hazards;
        if (IsA(c, boosters)) return Boosters;
        if (IsA(c, cars)) return Cars;
        return Rest;
    }

    // Each probe refers back to this profile and the engine is given the probes' addresses, so an
    // attached profile must not move.
    Probe early_, late_;
    int every_;
    long long frame_ = 0;
    bool sampling_ = false;
    bool inPhysics_ = false;
    Clock::time_point frameStart_, stepStart_;
    // All in seconds. handledInPhysics_ restarts with each sampled step, the other three with each
    // sampled frame.
    double callbacks_ = 0, physics_ = 0, handledInPhysics_ = 0, handledInSteps_ = 0;
    double seconds_[KindCount] = {};
    long long sampledSteps_ = 0;
    std::unordered_map<std::type_index, Kind> kinds_;
};
