#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace velmora {

/// Plays the scene's sound effects by id: each id is a direct child holding an audio source.
class SoundPlayer : public engine::Component {
    ENGINE_COMPONENT(SoundPlayer)
public:
    /// Throws std::runtime_error "SoundPlayer instance is not initialized." without a live player.
    static SoundPlayer* instance();

    void Awake() override;

    /// A delay other than 0 starts the source that many seconds later on the audio clock.
    void play(const std::string& id, float delay = 0.0f);
    void stop(const std::string& id);
    bool isPlaying(const std::string& id);
    float getVolume(const std::string& id);
    void setVolume(const std::string& id, float volume);
    float getTime(const std::string& id);
    void setTime(const std::string& id, float time);
    /// Looked up once per id; throws std::runtime_error "Cannot find audio source '<id>'." without one.
    engine::AudioSource* getAudioSource(const std::string& id);

    /// How many child lookups were made (tests).
    int lookupCount() const { return _lookups; }

private:
    std::map<std::string, engine::Ref<engine::AudioSource>> _audioSourceTable;
    int _lookups = 0;
    struct RunValues {
        engine::Ref<SoundPlayer> instance;
    };
    static inline engine::Ref<SoundPlayer>& _instance = engine::RunState::Part<RunValues>().instance;
};

}  // namespace velmora
