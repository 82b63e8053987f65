#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AudioMixerGroup;
class AudioMixerSnapshot;

/// A tree of groups addressed by slash paths ("Master/Sound/AICars") and the snapshots that set their volumes.
/// Mixers are registered by name so that game code finds the one its scene was authored with. A mixer file
/// (content "sounds/<name>.mixer.json") reads:
///   {"name": "Main", "groups": {"Master": 0, "Master/Sound": 0, ...},
///    "snapshots": {"silence": {"Master/Sound": -80, ...}, ...}, "startSnapshot": "soundAndMusic"}
/// with volumes in dB; "startSnapshot" is optional.
class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr const char* kAssetType = "AudioMixer";

    /// Makes and registers a mixer; one already registered under `name` is replaced.
    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    /// Builds and registers a mixer from a mixer file's text; throws std::runtime_error naming `where` and
    /// the problem.
    static std::shared_ptr<AudioMixer> FromJson(const std::string& text, const std::string& where);
    /// The registered mixer; when none is, the content file "sounds/<name>.mixer.json" is loaded. Null when
    /// there is neither.
    static std::shared_ptr<AudioMixer> Get(const std::string& name);
    static void Unregister(const std::string& name);
    /// Advances every running snapshot transition (unscaled seconds).
    static void UpdateAll(float deltaSeconds);

    explicit AudioMixer(std::string name);
    const std::string& name() const { return name_; }

    /// The group at `path`, made with any missing groups above it.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& path);
    /// The group at exactly `path`, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& path) const;
    /// Groups whose path contains `subPath`, parents before children, siblings in order of adding.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    /// The snapshot `name`, made when missing.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(const std::string& name);
    /// The snapshot `name`, or null.
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;
    /// The snapshot last transitioned to, or null.
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot() const { return current_; }

    /// See AudioMixerSnapshot::TransitionTo.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float timeToReach);
    bool isTransitioning() const { return transition_.active; }
    /// Advances a running transition by `deltaSeconds`.
    void Update(float deltaSeconds);

private:
    struct Transition {
        bool active = false;
        float elapsed = 0, duration = 0;
        std::map<std::string, float> from, to;
    };
    void apply(float t);

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::shared_ptr<AudioMixerSnapshot> current_;
    Transition transition_;
};

}  // namespace engine
