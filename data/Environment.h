#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioMixerSnapshot;
}

namespace velmora {

/// The scene's audio snapshots, switched by the sound and music settings, and the flora set of its road
/// pieces. Snapshots are named in the mixer "Main".
class Environment : public engine::Component {
    ENGINE_COMPONENT(Environment)
public:
    static constexpr const char* kMixerName = "Main";
    static constexpr float kTransitionTime = 0.5f;

    std::string soundAndMusic = "soundAndMusic";
    std::string soundOnly = "soundOnly";
    std::string musicOnly = "musicOnly";
    /// The ad pages switch to it while an ad plays.
    std::string silence = "silence";
    /// "Summer" keeps the pieces' own flora.
    std::string floraDecoration = "Summer";

    void Start() override;
    virtual void applySettings();

    /// The snapshot of that name in the mixer; null (logged) when either is missing.
    static std::shared_ptr<engine::AudioMixerSnapshot> Snapshot(const std::string& name);
    /// Moves the mixer to the named snapshot in unscaled time.
    static void TransitionTo(const std::string& snapshotName, float time);
};

}  // namespace velmora
