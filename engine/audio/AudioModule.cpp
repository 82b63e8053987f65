/*
 * Ties audio to the frame loop: BeginFrame moves time on through Advance, Render sends the results
 * through PushAll, and Step does both in that order. The work is static and runs on the state in
 * AudioSystem; the module object itself only adds the link to its engine.
 */
#include "engine/audio/AudioModule.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioModule::AudioModule(Engine& engine) : engine_(engine) {
    AudioContent::Register();
    AudioSystem::backend();  // choose (and log) the device at start-up, not at the first sound
}

AudioModule& AudioModule::EnsureFor(Engine& engine) {
    // At most one module is made per engine; an existing one, however it was added, is reused.
    if (auto* existing = engine.FindModule<AudioModule>()) return *existing;
    return *static_cast<AudioModule*>(engine.AdoptModule(std::make_unique<AudioModule>(engine)));
}

AudioModule::~AudioModule() { engine_.RemoveModule(this); }

void AudioModule::BeginFrame() { Advance(engine_.clock().unscaledDeltaTime); }

void AudioModule::Render() { PushAll(); }

void AudioModule::Step(double deltaSeconds) {
    Advance(deltaSeconds);
    PushAll();
}

void AudioModule::Advance(double deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    // The clock moves first, so `now` below includes this step and delayed plays that fall due
    // within it start now.
    AudioSystem::AdvanceClock(deltaSeconds);
    AudioMixer::UpdateAll(static_cast<float>(deltaSeconds));
    double now = AudioSystem::dspTime();
    // Playback may start voices but never adds or removes sources; a copy still guards the walk.
    std::vector<AudioSource*> sources = AudioSystem::sources();
    for (AudioSource* s : sources) s->AdvancePlayback(deltaSeconds, now);
}

void AudioModule::PushAll() {
    AudioBackend& backend = AudioSystem::backend();
    // Master volume goes to the listener once, not into each voice's gain.
    backend.SetListenerGain(AudioListener::volume());
    std::vector<AudioSource*> sources = AudioSystem::sources();
    for (AudioSource* s : sources) s->PushParams();
}

}  // namespace engine
