/*
 * Keeps the process-wide master volume and a list of enabled listeners, in the order they were
 * enabled, whose last entry is the one in use.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistration.h"

namespace engine {

namespace {
float g_volume = 1.0f;

std::vector<AudioListener*>& enabledListeners() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float value) {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(value)) return;
    g_volume = std::clamp(value, 0.0f, 1.0f);
    // Sent at once: a sound started in this frame must not be heard at the old volume.
    AudioSystem::backend().SetListenerGain(g_volume);
}

AudioListener* AudioListener::active() {
    auto& list = enabledListeners();
    return list.empty() ? nullptr : list.back();
}

void AudioListener::OnEnable() {
    auto& list = enabledListeners();
    // Removing first keeps one entry per listener and moves it to the end. If A and then B are
    // enabled, B is in use, and disabling B brings A back.
    std::erase(list, this);
    list.push_back(this);
}

void AudioListener::OnDisable() { std::erase(enabledListeners(), this); }

// The list holds plain pointers, so a destroyed listener must not stay in it; removing one that is
// already gone does nothing.
void AudioListener::OnDestroy() { std::erase(enabledListeners(), this); }

ENGINE_REGISTER_COMPONENT(AudioListener) {}

}  // namespace engine
