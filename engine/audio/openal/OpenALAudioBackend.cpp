/*
 * Maps integer voice ids to OpenAL sources and clip serials to OpenAL buffers, so voices playing
 * the same clip share one buffer. A clip is uploaded the first time a voice is given it, and its
 * buffer stays until ReleaseClip or the destructor. Calls with an unknown voice id do nothing. The
 * OpenAL calls act on the current context, which Open sets and the destructor clears.
 */
#include "engine/audio/openal/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        if (error) *error = "OpenAL could not open a playback device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context that was created but could not be made current still has to be destroyed, and
    // before its device is closed.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (error) *error = "OpenAL could not create a context";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenALAudioBackend> backend(new OpenALAudioBackend());
    backend->device_ = device;
    backend->context_ = context;
    if (const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER)) backend->deviceName_ = n;
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    // Clears an error left by the setup calls, so the first checkError does not blame a later call
    // for it.
    alGetError();
    return backend;
}

// Teardown runs from user to used: OpenAL refuses to delete a buffer still attached to a source,
// and a context must not be current when it is destroyed. The device closes last.
OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Reading the OpenAL error also clears it. The result is true for every error found, but only the
// first one per backend is logged.
bool OpenALAudioBackend::checkError(const char* what) const {
    ALenum e = alGetError();
    if (e == AL_NO_ERROR) return false;
    // One line is enough to diagnose a device problem; a line per frame would bury the log.
    if (!errorLogged_) {
        errorLogged_ = true;
        Log::Warning(std::string("OpenAL error ") + std::to_string(e) + " in " + what + ".");
    }
    return true;
}

int OpenALAudioBackend::CreateVoice(const std::string&) {
    ALuint source = 0;
    // Drops any stale error; otherwise the check below could report failure for a source that was
    // created, and leak it.
    alGetError();
    alGenSources(1, &source);
    if (checkError("alGenSources")) return -1;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Ids count up from 1 and are not reused, so the id of a destroyed voice never reaches a newer
    // one.
    int id = nextVoice_++;
    voices_[id].source = source;
    return id;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
    checkError("alDeleteSources");
}

// Returns the clip's buffer, uploading it on first use, or 0 on failure. OpenAL takes the size in
// bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400 bytes.
unsigned OpenALAudioBackend::bufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.serial());
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (checkError("alGenBuffers")) return 0;
    const std::vector<std::int16_t>& pcm = clip.pcm();
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.frequency());
    // The device has its own copy now.
    clip.DropPcm();
    if (checkError("alBufferData")) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.serial()] = buffer;
    return buffer;
}

void OpenALAudioBackend::SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.clip == clip) return;
    ALuint source = it->second.source;
    // OpenAL rejects a buffer change on a playing or paused source, so the stop comes first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, clip ? static_cast<ALint>(bufferFor(*clip)) : 0);
    // Replacing the old clip may drop its last reference, so this waits until the source has let
    // go of that clip's buffer.
    it->second.clip = clip;
    checkError("AL_BUFFER");
}

// The gain is used as given, since the distance model is off; the position only sets direction. A
// voice at z = 5, ahead of the listener, is passed on as z = -5.
void OpenALAudioBackend::SetVoiceParams(int voice, const VoiceParams& p) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    ALuint s = it->second.source;
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, p.pitch);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL's listener looks down -z; the engine's forward is +z.
    alSource3f(s, AL_POSITION, p.x, p.y, -p.z);
    checkError("source parameters");
}

void OpenALAudioBackend::PlayVoice(int voice, double offsetSeconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Playing a paused source would resume it; rewinding first makes it start from the beginning.
    alSourceRewind(it->second.source);
    alSourcePlay(it->second.source);
    if (offsetSeconds > 0) SeekVoice(voice, offsetSeconds);
    checkError("alSourcePlay");
}

void OpenALAudioBackend::PauseVoice(int voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) alSourcePause(it->second.source);
}

void OpenALAudioBackend::ResumeVoice(int voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) alSourcePlay(it->second.source);
}

void OpenALAudioBackend::StopVoice(int voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) alSourceStop(it->second.source);
}

// With a 2 second clip, 1.5 moves playback there, while -1 or 2 leaves it where it was.
void OpenALAudioBackend::SeekVoice(int voice, double offsetSeconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.clip) return;
    // OpenAL refuses an offset at or past the end; the engine's clock ends the voice there anyway.
    if (offsetSeconds < 0 || offsetSeconds >= it->second.clip->length()) return;
    alSourcef(it->second.source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
    checkError("AL_SEC_OFFSET");
}

void OpenALAudioBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, gain);
    checkError("listener gain");
}

float OpenALAudioBackend::listenerGain() const {
    ALfloat g = 0;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

void OpenALAudioBackend::ReleaseClip(std::uint64_t clipSerial) {
    auto it = buffers_.find(clipSerial);
    if (it == buffers_.end()) return;
    // A voice keeps its clip alive, so no source can still hold this buffer.
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
    checkError("alDeleteBuffers");
}

}  // namespace engine
