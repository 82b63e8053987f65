#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioRolloffMode.h"
#include "engine/content/ContentFields.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

/// One playback of a clip: the engine's own record of what plays and where it is, kept on the audio clock.
struct AudioVoice {
    int id = -1;          ///< backend voice, -1 when none
    int generation = -1;  ///< backend generation the id belongs to
    std::shared_ptr<AudioClip> clip;
    double position = 0;  ///< seconds into the clip
    double startAt = 0;   ///< audio-clock time a delayed play is due
    float volumeScale = 1;
    bool playing = false, paused = false, scheduled = false;
};

/// Plays clips from its object, 2D or 3D, through a mixer group. Playback time runs on the audio clock
/// (unscaled time), so pausing the game with time scale 0 does not hold sounds or delayed plays.
/// In content files the output is given as "outputAudioMixer" (a mixer asset) and "outputAudioMixerGroup"
/// (a group path), resolved to the first matching group when the source is created.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
    ENGINE_CONTENT_FIELDS(AudioSource);

public:
    AudioSource() = default;
    /// Copies the settings, not the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// A different clip stops the current playback.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// Starts the clip from the beginning, or from `time` when that was set while stopped; a playing clip
    /// starts over.
    void Play();
    /// Starts after `delay` seconds of audio time; at once for 0 or less.
    void PlayDelayed(float delay);
    /// Plays `clip` over whatever this source plays, at volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Stops the clip, a pending delayed play and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// True while the clip or a one-shot plays, or a delayed play is pending; false while paused.
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    /// 0..1.
    float volume() const { return volume_; }
    void SetVolume(float value);
    /// 0.01..3: the device cannot play at 0 or backwards.
    float pitch() const { return pitch_; }
    void SetPitch(float value);
    /// Seconds into the clip.
    float time() const;
    /// Clamped to the clip's length.
    void SetTime(float seconds);
    /// 0 = 2D (no distance, no direction), 1 = fully 3D.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float value);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float value);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
    /// Null sends the source straight to the master volume.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    /// What the source is heard at now: master × group chain × volume × distance (the one-shot scale aside).
    float effectiveGain() const;
    /// Distance factor alone (1 for 2D), from the active listener.
    float attenuation() const;

    /// Audio module: moves playback on by `deltaSeconds` of audio time, starts due delayed plays, ends
    /// finished ones.
    void AdvancePlayback(double deltaSeconds, double now);
    /// Audio module: sends gain, pitch and position of every voice to the backend.
    void PushParams();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool canPlay(const char* what) const;
    bool ensureVoice(AudioVoice& v);
    void startVoice(AudioVoice& v, double offset);
    void stopVoice(AudioVoice& v);
    void releaseVoice(AudioVoice& v);
    void pushParams(AudioVoice& v);
    void releaseAll();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    std::shared_ptr<AudioMixer> contentMixer_;
    std::string contentGroupPath_;

    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;
    bool registered_ = false;
};

}  // namespace engine
