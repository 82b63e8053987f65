/*
 * Keeps one State per process, built on the first call to state(), and serves it through static
 * methods. backend() fills an empty slot with what chooseBackend() returns, while SetBackend()
 * puts a given one in its place. Both raise the generation and pass the current listener volume to
 * the new backend, which doesn't know it yet. The clip and source clean-up calls, which can still
 * arrive during exit, test g_shutDown before they touch the State.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Clips held in static caches can die after the state below at exit; they must not reach it then.
bool g_shutDown = false;

struct State {
    std::unique_ptr<AudioBackend> backend;
    int generation = 0;
    double clock = 0;
    std::vector<AudioSource*> sources;
    AudioSystem::DeviceOpener opener;
    ~State() {
        // reset() empties the pointer before it deletes the backend, so an OnClipDestroyed() call
        // that arrives while the voices die finds no backend and does nothing.
        backend.reset();
        g_shutDown = true;
    }
};

State& state() {
    static State s;
    return s;
}

std::unique_ptr<AudioBackend> openOpenAL(std::string* error) {
    auto openal = OpenALAudioBackend::Open(error);
    if (openal) Log::Info("Audio: OpenAL device '" + openal->deviceName() + "'.");
    return openal;
}

std::unique_ptr<AudioBackend> chooseBackend() {
    const char* forced = std::getenv("VELMORA_AUDIO");
    if (forced != nullptr && std::string(forced) == "null") return std::make_unique<NullAudioBackend>();
    std::string error;
    auto& opener = state().opener;
    // An empty opener means OpenAL. A null device falls through to the warning, which takes its
    // reason from error.
    if (auto device = opener ? opener(&error) : openOpenAL(&error)) return device;
    Log::Warning("Audio: " + error + "; the game runs without sound.");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioBackend& AudioSystem::backend() {
    State& s = state();
    if (!s.backend) {
        s.backend = chooseBackend();
        ++s.generation;
        s.backend->SetListenerGain(AudioListener::volume());
    }
    return *s.backend;
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(&backend()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = state();
    // Voices of the old backend die with it; sources notice the new generation and make new ones.
    s.backend = std::move(backend);
    // Dropping the backend counts too: a first use gives 1, a reset 2 and the next use 3, so a
    // voice made under 1 can't pass for a current one.
    ++s.generation;
    if (s.backend) s.backend->SetListenerGain(AudioListener::volume());
}

void AudioSystem::UseNullBackend() { SetBackend(std::make_unique<NullAudioBackend>()); }

void AudioSystem::ResetBackend() { SetBackend(nullptr); }

void AudioSystem::SetDeviceOpener(DeviceOpener opener) { state().opener = std::move(opener); }

int AudioSystem::generation() { return g_shutDown ? 0 : state().generation; }

bool AudioSystem::isShutDown() { return g_shutDown; }

double AudioSystem::dspTime() { return state().clock; }

void AudioSystem::AdvanceClock(double seconds) {
    if (seconds > 0) state().clock += seconds;
}

const std::vector<AudioSource*>& AudioSystem::sources() { return state().sources; }

void AudioSystem::RegisterSource(AudioSource* source) {
    auto& list = state().sources;
    // The list holds bare pointers and owns nothing, so a source has to unregister before it dies.
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void AudioSystem::UnregisterSource(AudioSource* source) {
    if (g_shutDown) return;
    std::erase(state().sources, source);
}

void AudioSystem::OnClipDestroyed(std::uint64_t serial) {
    if (g_shutDown) return;
    State& s = state();
    // Tests the pointer instead of calling backend(), so that a dying clip doesn't open a device.
    if (s.backend) s.backend->ReleaseClip(serial);
}

}  // namespace engine
