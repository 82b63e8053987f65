/*
 * Stores the volumes a snapshot names and passes them to its mixer, which does the actual moving.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer)
    : name_(std::move(name)), mixer_(std::move(mixer)) {}

void AudioMixerSnapshot::SetVolume(const std::string& groupPath, float decibels) {
    // NaN is kept out because volume() returns it to mean "not named". Other values are stored
    // unclamped; the group limits them when they are applied.
    if (std::isnan(decibels)) return;
    volumes_[groupPath] = decibels;
}

float AudioMixerSnapshot::volume(const std::string& groupPath) const {
    auto it = volumes_.find(groupPath);
    return it == volumes_.end() ? std::numeric_limits<float>::quiet_NaN() : it->second;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    auto mixer = mixer_.lock();
    // The mixer may already be gone; the call then does nothing.
    if (!mixer) return;
    // Something must move the transition on, even in a world without a single source yet.
    if (Engine::hasCurrent()) AudioModule::EnsureFor(Engine::current());
    mixer->TransitionTo(*this, timeToReach);
}

}  // namespace engine
