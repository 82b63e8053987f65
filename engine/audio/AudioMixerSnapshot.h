#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

/// A named set of group volumes of one mixer ("silence", "soundOnly", ...).
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer);

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

    /// The volume (dB) this snapshot gives the group at `groupPath`; groups it does not name keep theirs.
    void SetVolume(const std::string& groupPath, float decibels);
    /// NaN when the snapshot does not name the group.
    float volume(const std::string& groupPath) const;
    const std::map<std::string, float>& volumes() const { return volumes_; }

    /// Moves the mixer's groups to this snapshot's volumes over `timeToReach` seconds of unscaled time
    /// (at once for 0 or less). Replaces a transition that is still running.
    void TransitionTo(float timeToReach);

private:
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::map<std::string, float> volumes_;
};

}  // namespace engine
