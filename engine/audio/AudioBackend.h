#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// What a voice sounds like this frame. Positions are in the listener's frame (x right, y up, z forward);
/// the engine works out attenuation itself, so the gain already holds it.
struct VoiceParams {
    float gain = 1.0f;   ///< group chain × source volume × distance; the master volume is the listener's gain
    float pitch = 1.0f;  ///< > 0
    bool loop = false;
    float x = 0, y = 0, z = 0;
};

/// The device side of audio. The engine keeps the playback clock (what plays, and where it is); a backend only
/// renders what it is told, so every backend agrees on isPlaying and time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    /// A new voice labelled for logs; -1 when the device has none left.
    virtual int CreateVoice(const std::string& label) = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void SetVoiceParams(int voice, const VoiceParams& params) = 0;
    /// Starts from `offsetSeconds` into the clip.
    virtual void PlayVoice(int voice, double offsetSeconds) = 0;
    virtual void PauseVoice(int voice) = 0;
    virtual void ResumeVoice(int voice) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SeekVoice(int voice, double offsetSeconds) = 0;

    virtual void SetListenerGain(float gain) = 0;
    virtual float listenerGain() const = 0;
    /// The clip is gone: drop whatever the device keeps for it.
    virtual void ReleaseClip(std::uint64_t clipSerial) = 0;
};

}  // namespace engine
