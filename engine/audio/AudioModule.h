#pragma once
#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

/// Drives audio from the frame loop: at the start of each frame it moves the audio clock, playback and mixer
/// transitions on by the unscaled frame time; after the frame's game code it sends every playing source's
/// gain, pitch and position (from its transform and the listener's) to the backend.
/// A world gets one by itself when its first audio source is created or a snapshot transition starts, so
/// sounds end and delayed plays start in every world, tests included. One made by hand and added with
/// Engine::AddModule is used instead; declare it after the Engine, so it goes first.
class AudioModule final : public EngineModule {
public:
    explicit AudioModule(Engine& engine);
    /// The world's audio module, made and handed to the world when it has none.
    static AudioModule& EnsureFor(Engine& engine);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    void BeginFrame() override;
    void Render() override;

    /// The per-frame work without the frame loop: `deltaSeconds` of audio time, then the parameters.
    static void Step(double deltaSeconds);
    static void Advance(double deltaSeconds);
    static void PushAll();

private:
    Engine& engine_;
};

}  // namespace engine
