/*
 * Holds one bus's volume in dB and combines it with those of its ancestors into a linear gain.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSilenceDb = -80.0f;
constexpr float kMaxDb = 20.0f;
}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string path, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer)
    : path_(std::move(path)), parent_(std::move(parent)), mixer_(std::move(mixer)) {
    size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void AudioMixerGroup::SetVolume(float decibels) {
    if (std::isnan(decibels)) return;
    volumeDb_ = std::clamp(decibels, kSilenceDb, kMaxDb);
}

// 0 dB gives 1 and -20 dB gives 0.1. The floor gives exact zero, where the formula would leave
// 0.0001.
float AudioMixerGroup::DecibelsToGain(float decibels) {
    if (decibels <= kSilenceDb) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// Gains multiply up the chain: -20 dB under -20 dB gives 0.01. One silent group ends the walk.
float AudioMixerGroup::gain() const {
    float g = DecibelsToGain(volumeDb_);
    for (const AudioMixerGroup* p = parent_.get(); p != nullptr && g > 0; p = p->parent_.get())
        g *= DecibelsToGain(p->volumeDb_);
    return g;
}

}  // namespace engine
