/*
 * Chooses one of four mixer snapshots from the sound and music switches and moves the mixer to it.
 * Start does this once for the scene; after a later change of the settings applySettings has to be
 * called again. The static methods use no scene state, so they also work without an Environment
 * instance.
 */
#include "data/Environment.h"

#include "data/SettingManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"

namespace velmora {

void Environment::Start() { applySettings(); }

void Environment::applySettings() {
    const SettingData& d = SettingManager::data();
    // With sound on and music off, for example, the result is soundOnly.
    const std::string& target = d.soundEnabled ? (d.musicEnabled ? soundAndMusic : soundOnly)
                                               : (d.musicEnabled ? musicOnly : silence);
    TransitionTo(target, kTransitionTime);
}

std::shared_ptr<engine::AudioMixerSnapshot> Environment::Snapshot(const std::string& name) {
    auto mixer = engine::AudioMixer::Get(kMixerName);
    if (!mixer) {
        engine::Log::Error(std::string("Audio mixer '") + kMixerName + "' not found.");
        return nullptr;
    }
    auto snapshot = mixer->FindSnapshot(name);
    if (!snapshot) engine::Log::Error("Audio snapshot '" + name + "' not found.");
    return snapshot;
}

void Environment::TransitionTo(const std::string& snapshotName, float time) {
    // When the mixer or snapshot is missing, Snapshot has already logged it and the current mix
    // stays.
    if (auto snapshot = Snapshot(snapshotName)) snapshot->TransitionTo(time);
}

ENGINE_REGISTER_COMPONENT(Environment) {
    type.field("soundAndMusic", &Environment::soundAndMusic)
        .field("soundOnly", &Environment::soundOnly)
        .field("musicOnly", &Environment::musicOnly)
        .field("silence", &Environment::silence)
        .field("floraDecoration", &Environment::floraDecoration);
}

}  // namespace velmora
