#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

/// One bus of a mixer ("Master/Sound/AICars"). Its volume in dB scales every source routed to it and every
/// group below it.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string path, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer);

    /// The last part of the path ("AICars").
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_.get(); }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

    /// dB, 0 = unchanged; -80 and below is silence.
    float volume() const { return volumeDb_; }
    /// NaN is ignored; values are kept within -80..20 dB.
    void SetVolume(float decibels);
    /// Linear gain of this group times that of every group above it.
    float gain() const;

    static float DecibelsToGain(float decibels);

private:
    std::string name_;
    std::string path_;
    // Children keep their parents, so a source holding a group keeps the chain it is heard through.
    std::shared_ptr<AudioMixerGroup> parent_;
    std::weak_ptr<AudioMixer> mixer_;
    float volumeDb_ = 0.0f;
};

}  // namespace engine
