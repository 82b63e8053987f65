#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class AudioSource;
class NullAudioBackend;

/// Process-wide audio state: the backend, the audio clock and the live sources.
class AudioSystem {
public:
    /// The backend, chosen on first use: OpenAL Soft, or the null backend when VELMORA_AUDIO=null or when no
    /// device can be opened (logged once).
    static AudioBackend& backend();
    /// The current backend when it is the null one.
    static NullAudioBackend* nullBackend();
    /// Replaces the backend (tests, or the app's --mute). Sources move their voices over on their next use.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static void UseNullBackend();
    /// Drops the backend; the next use chooses again.
    static void ResetBackend();
    /// Opens the device for the automatic choice; null (with the reason set) when there is none.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string* error)>;
    /// Replaces how the device is opened (tests simulate a machine without one); null restores OpenAL.
    static void SetDeviceOpener(DeviceOpener opener);
    /// Bumped whenever the backend changes; voices made under an older one are stale. 0 before any backend.
    static int generation();
    /// True once the process-wide state has been torn down at exit.
    static bool isShutDown();

    /// Seconds of audio time: advanced by the audio module with unscaled frame time, so time scale 0 does not
    /// stop it. Delayed plays are due on this clock.
    static double dspTime();
    static void AdvanceClock(double seconds);

    static const std::vector<AudioSource*>& sources();
    static void RegisterSource(AudioSource* source);
    static void UnregisterSource(AudioSource* source);

    static void OnClipDestroyed(std::uint64_t serial);
};

}  // namespace engine
