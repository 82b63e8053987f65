/*
 * Finds audio sources among the object's direct children by name and forwards playback, volume and
 * time calls to them. Awake publishes the one live player that instance() hands out, so it must
 * have run before anyone asks for it. Each id goes through getAudioSource, which caches what it
 * finds and throws for an unknown name, so even a query such as isPlaying can throw.
 */
#include "data/SoundPlayer.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"

namespace velmora {

SoundPlayer* SoundPlayer::instance() {
    SoundPlayer* live = _instance.get();
    if (live == nullptr) throw std::runtime_error("SoundPlayer instance is not initialized.");
    return live;
}

void SoundPlayer::Awake() {
    // A reference to a destroyed player reads as null, so a later player may take over; only a
    // second live one is refused.
    if (_instance.get() != nullptr && _instance.get() != this)
        throw std::runtime_error("SoundPlayer instance is already initialized.");
    _instance = this;
}

engine::AudioSource* SoundPlayer::getAudioSource(const std::string& id) {
    auto it = _audioSourceTable.find(id);
    if (it != _audioSourceTable.end()) {
        // A cached source that has since been destroyed reads as null and falls through to a new
        // search, whose result replaces the entry.
        if (engine::AudioSource* cached = it->second.get()) return cached;
    }
    ++_lookups;
    engine::AudioSource* source = nullptr;
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Transform* child = self->GetChild(i);
        if (child->gameObject()->name() == id) {
            source = child->gameObject()->GetComponent<engine::AudioSource>();
            // A child with the right name but no audio source does not end the search; a later
            // namesake may have one.
            if (source != nullptr) break;
        }
    }
    if (source == nullptr) throw std::runtime_error("Cannot find audio source '" + id + "'.");
    _audioSourceTable[id] = source;
    return source;
}

void SoundPlayer::play(const std::string& id, float delay) {
    engine::AudioSource* source = getAudioSource(id);
    if (delay != 0.0f) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void SoundPlayer::stop(const std::string& id) {
    engine::AudioSource* source = getAudioSource(id);
    if (source->isPlaying()) source->Stop();
}

bool SoundPlayer::isPlaying(const std::string& id) { return getAudioSource(id)->isPlaying(); }
float SoundPlayer::getVolume(const std::string& id) { return getAudioSource(id)->volume(); }
void SoundPlayer::setVolume(const std::string& id, float volume) { getAudioSource(id)->SetVolume(volume); }
float SoundPlayer::getTime(const std::string& id) { return getAudioSource(id)->time(); }
void SoundPlayer::setTime(const std::string& id, float time) { getAudioSource(id)->SetTime(time); }

ENGINE_REGISTER_COMPONENT(SoundPlayer) {}

}  // namespace velmora
