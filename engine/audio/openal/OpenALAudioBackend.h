#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Renders voices through OpenAL Soft. Distance attenuation is switched off in OpenAL because the engine
/// computes it (so both backends give the same gains); voices are placed relative to a listener at the origin.
class OpenALAudioBackend final : public AudioBackend {
public:
    /// Opens the default device; null with `error` set when there is none.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string* error);
    ~OpenALAudioBackend() override;

    const char* name() const override { return "openal"; }
    /// The device OpenAL opened ("No Output" under ALSOFT_DRIVERS=null).
    const std::string& deviceName() const { return deviceName_; }

    int CreateVoice(const std::string& label) override;
    void DestroyVoice(int voice) override;
    void SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetVoiceParams(int voice, const VoiceParams& params) override;
    void PlayVoice(int voice, double offsetSeconds) override;
    void PauseVoice(int voice) override;
    void ResumeVoice(int voice) override;
    void StopVoice(int voice) override;
    void SeekVoice(int voice, double offsetSeconds) override;
    void SetListenerGain(float gain) override;
    float listenerGain() const override;
    void ReleaseClip(std::uint64_t clipSerial) override;

private:
    OpenALAudioBackend() = default;
    unsigned bufferFor(const AudioClip& clip);
    bool checkError(const char* what) const;

    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::string deviceName_;
    std::map<int, Voice> voices_;
    std::map<std::uint64_t, unsigned> buffers_;
    int nextVoice_ = 1;
    mutable bool errorLogged_ = false;
};

}  // namespace engine
