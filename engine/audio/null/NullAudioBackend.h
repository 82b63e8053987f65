#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing and records everything: used headless, on machines without a sound device, and by tests
/// that check which clip played, when on the audio clock, and at what gain and pitch.
class NullAudioBackend final : public AudioBackend {
public:
    struct Call {
        std::string action;  ///< "play", "pause", "resume", "stop", "seek"
        std::string source;  ///< the voice's label (its object's name)
        std::string clip;
        double time = 0;     ///< audio clock when the call was made
        float gain = 0, pitch = 0;
        double offset = 0;   ///< "play" and "seek"
    };
    struct Voice {
        std::string label;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        bool playing = false, paused = false;
    };

    const char* name() const override { return "null"; }
    int CreateVoice(const std::string& label) override;
    void DestroyVoice(int voice) override;
    void SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetVoiceParams(int voice, const VoiceParams& params) override;
    void PlayVoice(int voice, double offsetSeconds) override;
    void PauseVoice(int voice) override;
    void ResumeVoice(int voice) override;
    void StopVoice(int voice) override;
    void SeekVoice(int voice, double offsetSeconds) override;
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    float listenerGain() const override { return listenerGain_; }
    void ReleaseClip(std::uint64_t) override {}

    const std::vector<Call>& calls() const { return calls_; }
    /// Calls of one action, in order.
    std::vector<Call> calls(const std::string& action) const;
    void ClearCalls() { calls_.clear(); }
    /// Null when there is no such voice.
    const Voice* voice(int id) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    void record(const std::string& action, int voice, double offset = 0);

    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
    float listenerGain_ = 1.0f;
    std::vector<Call> calls_;
};

}  // namespace engine
