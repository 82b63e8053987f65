/*
 * Keeps its own record of every sound a source plays and mirrors it to backend voices where it can
 * get them. Play, PlayDelayed and PlayOneShot fill a record; AdvancePlayback starts delayed ones,
 * moves positions on and ends finished sounds; PushParams sends gain, pitch and position
 * afterwards. A voice id counts only while its generation equals AudioSystem's, so that is checked
 * before an id is used. The source must be registered with AudioSystem to be driven, which happens
 * in Awake or at the first started voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A source fired faster than its sounds end would otherwise pile up device voices.
constexpr size_t kMaxOneShots = 32;
}  // namespace

// The voice records and registered_ keep their defaults, so the copy never shares a backend voice
// id with the original and registers for itself.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip_(o.clip_), output_(o.output_), volume_(o.volume_), pitch_(o.pitch_),
      spatialBlend_(o.spatialBlend_), minDistance_(o.minDistance_), maxDistance_(o.maxDistance_),
      rolloffMode_(o.rolloffMode_), loop_(o.loop_), mute_(o.mute_), playOnAwake_(o.playOnAwake_),
      contentMixer_(o.contentMixer_), contentGroupPath_(o.contentGroupPath_) {}

AudioSource::~AudioSource() {
    // After shutdown the backend and the source list must not be touched any more.
    if (AudioSystem::isShutDown()) return;
    releaseAll();
    if (registered_) AudioSystem::UnregisterSource(this);
}

// ---- settings ----

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Also sets the position back to 0, dropping a time set earlier. One-shots hold their own
    // clips and play on.
    stopVoice(main_);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float value) {
    // std::clamp would let NaN through, hence the check here and in the setters below.
    if (!std::isnan(value)) volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    if (!std::isnan(value)) pitch_ = std::clamp(value, 0.01f, 3.0f);
}

void AudioSource::SetSpatialBlend(float value) {
    if (!std::isnan(value)) spatialBlend_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float value) {
    if (!std::isnan(value)) minDistance_ = std::max(value, 0.0f);
}

void AudioSource::SetMaxDistance(float value) {
    if (!std::isnan(value)) maxDistance_ = std::max(value, 0.0f);
}

float AudioSource::time() const { return static_cast<float>(main_.position); }

void AudioSource::SetTime(float seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    // On a 10 s clip, 12 becomes 10. A stopped source keeps the value for the next Play; a playing
    // or paused one also has its device voice moved.
    main_.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length()));
    if (main_.playing && main_.id >= 0 && main_.generation == AudioSystem::generation())
        AudioSystem::backend().SeekVoice(main_.id, main_.position);
}

// ---- playing ----

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource.") + what + ": cannot play a disabled audio source ('" + name() + "').");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !canPlay("Play")) return;
    // A stopped source starts where SetTime put it; a playing one starts over.
    double from = main_.playing || main_.scheduled ? 0.0 : main_.position;
    // Resets the position, so `from` has to be read before this. A paused sound still counts as
    // playing and therefore starts over.
    stopVoice(main_);
    main_.clip = clip_;
    main_.volumeScale = 1.0f;
    startVoice(main_, from);
}

void AudioSource::PlayDelayed(float delay) {
    if (std::isnan(delay) || delay <= 0) {
        Play();
        return;
    }
    if (!clip_ || !canPlay("PlayDelayed")) return;
    // Clears any time set with SetTime, so a delayed play starts at the beginning of the clip.
    stopVoice(main_);
    main_.clip = clip_;
    main_.volumeScale = 1.0f;
    main_.scheduled = true;
    // Only a due time is noted; AdvancePlayback starts the voice. At clock time 10 a delay of 0.5
    // gives 10.5.
    main_.startAt = AudioSystem::dspTime() + delay;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot: no clip given ('" + name() + "').");
        return;
    }
    if (!canPlay("PlayOneShot")) return;
    if (oneShots_.size() >= kMaxOneShots) {
        // New one-shots are added at the back, so the front is the oldest. Its device voice must
        // be released first, because erasing the record does not destroy it.
        releaseVoice(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    AudioVoice v;
    v.clip = std::move(clip);
    // NaN and negative scales become silence. There is no upper limit: 2 doubles the gain.
    v.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    oneShots_.push_back(std::move(v));
    // Started only once it is in the vector, so the voice id is written to the stored record and
    // not to a temporary one.
    startVoice(oneShots_.back(), 0.0);
}

void AudioSource::Stop() {
    // The main voice keeps its backend id for the next play, while one-shot voices are destroyed.
    stopVoice(main_);
    for (auto& v : oneShots_) releaseVoice(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    auto pause = [](AudioVoice& v) {
        // `playing` stays true during a pause, which is how UnPause knows there is a device voice
        // to resume. A waiting delayed play is only marked, as nothing has started on the device.
        if (v.paused || !(v.playing || v.scheduled)) return;
        v.paused = true;
        if (v.playing && v.id >= 0 && v.generation == AudioSystem::generation()) AudioSystem::backend().PauseVoice(v.id);
    };
    pause(main_);
    for (auto& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    auto resume = [](AudioVoice& v) {
        if (!v.paused) return;
        v.paused = false;
        if (v.playing && v.id >= 0 && v.generation == AudioSystem::generation()) AudioSystem::backend().ResumeVoice(v.id);
    };
    resume(main_);
    for (auto& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const {
    if ((main_.playing || main_.scheduled) && !main_.paused) return true;
    for (const auto& v : oneShots_)
        if (v.playing && !v.paused) return true;
    return false;
}

// ---- voices ----

bool AudioSource::ensureVoice(AudioVoice& v) {
    AudioBackend& backend = AudioSystem::backend();
    // A voice from the current generation is used again; an id from an earlier one means nothing
    // to this backend and is replaced. A negative result from CreateVoice counts as having no
    // voice.
    if (v.id >= 0 && v.generation == AudioSystem::generation()) return true;
    v.id = backend.CreateVoice(gameObject() ? name() : std::string());
    v.generation = AudioSystem::generation();
    return v.id >= 0;
}

void AudioSource::startVoice(AudioVoice& v, double offset) {
    // Covers a source played before its Awake; unregistered, it would never be advanced and its
    // sound would never end.
    if (!registered_) {
        AudioSystem::RegisterSource(this);
        registered_ = true;
    }
    v.playing = true;
    v.paused = false;
    v.scheduled = false;
    v.position = offset;
    // Without a device voice the clock still runs, so isPlaying and time stay right.
    if (!ensureVoice(v)) return;
    AudioBackend& backend = AudioSystem::backend();
    backend.SetVoiceClip(v.id, v.clip);
    // Parameters first: a sound must not start at full gain for a frame.
    pushParams(v);
    backend.PlayVoice(v.id, offset);
}

void AudioSource::stopVoice(AudioVoice& v) {
    // Read before the flags are cleared, so the backend is told to stop only when something was
    // under way. The id is kept for reuse.
    bool wasActive = v.playing || v.scheduled;
    v.playing = v.scheduled = v.paused = false;
    v.position = 0;
    if (wasActive && v.id >= 0 && v.generation == AudioSystem::generation()) AudioSystem::backend().StopVoice(v.id);
}

void AudioSource::releaseVoice(AudioVoice& v) {
    stopVoice(v);
    if (v.id >= 0 && v.generation == AudioSystem::generation()) AudioSystem::backend().DestroyVoice(v.id);
    // Forgotten even when the generation is old and there was nothing to destroy.
    v.id = -1;
}

void AudioSource::releaseAll() {
    releaseVoice(main_);
    for (auto& v : oneShots_) releaseVoice(v);
    oneShots_.clear();
}

// Works from the engine's clock, not from the device, so sounds end on time even without a device
// voice.
void AudioSource::AdvancePlayback(double dt, double now) {
    auto advance = [&](AudioVoice& v, bool looping) {
        if (v.scheduled) {
            if (v.paused) {
                v.startAt += dt;  // a paused countdown holds
            } else if (now + 1e-9 >= v.startAt) {
                // Makes up for the step that passed the due time: due at 10.00, noticed at 10.02
                // with pitch 1.5, the clip starts 0.03 s in. The return below keeps this step from
                // being added a second time.
                startVoice(v, std::max(0.0, (now - v.startAt) * pitch_));
            }
            return;
        }
        if (!v.playing || v.paused) return;
        // Pitch is playback speed: at pitch 2 a step of 0.1 s covers 0.2 s of the clip.
        v.position += dt * pitch_;
        double length = v.clip ? v.clip->length() : 0.0;
        if (v.position < length) return;
        if (looping && length > 0) {
            // Keeps the overshoot: 10.3 s in a 10 s clip continues at 0.3. It also holds when one
            // step spans several loops. A clip of length 0 cannot loop and is stopped instead.
            v.position = std::fmod(v.position, length);
        } else {
            stopVoice(v);
        }
    };
    advance(main_, loop_);
    for (auto& v : oneShots_) advance(v, false);
    // Removal waits until all one-shots have been advanced. After an erase the next record slides
    // into index i, so i moves on only when one is kept. Paused one-shots still count as playing
    // and stay.
    for (size_t i = 0; i < oneShots_.size();) {
        if (!oneShots_[i].playing) {
            releaseVoice(oneShots_[i]);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---- gain and position ----

float AudioSource::attenuation() const {
    AudioListener* listener = AudioListener::active();
    // With nobody listening, 3D sources are heard as 2D rather than lost.
    if (spatialBlend_ <= 0 || listener == nullptr || transform() == nullptr) return 1.0f;
    float d = (transform()->position() - listener->transform()->position()).magnitude();
    float minD = minDistance_;
    // A max distance below the min distance is treated as equal to it.
    float maxD = std::max(maxDistance_, minD);
    float a = 1.0f;
    // Full gain up to the min distance. With min 1 and max 500, logarithmic gives 0.25 at distance
    // 4 and holds 0.002 beyond 500. With min 1 and max 11, linear gives 0.5 at distance 6. If both
    // distances are equal, linear drops straight to 0.
    if (d > minD) {
        if (rolloffMode_ == AudioRolloffMode::Linear)
            a = maxD > minD ? std::clamp(1.0f - (d - minD) / (maxD - minD), 0.0f, 1.0f) : 0.0f;
        else
            a = minD / std::min(d, maxD);
    }
    // Mixes between the 2D gain of 1 and the 3D value: a = 0.25 at blend 0.5 gives 0.625.
    return 1.0f + (a - 1.0f) * spatialBlend_;
}

float AudioSource::effectiveGain() const {
    if (mute_) return 0.0f;
    // Unlike the gain in pushParams, this one includes the master volume, so it must not be sent
    // to a voice.
    float group = output_ ? output_->gain() : 1.0f;
    return AudioListener::volume() * group * volume_ * attenuation();
}

void AudioSource::pushParams(AudioVoice& v) {
    VoiceParams p;
    // The master volume is the device listener's gain; voices carry the rest.
    p.gain = mute_ ? 0.0f : (output_ ? output_->gain() : 1.0f) * volume_ * attenuation() * v.volumeScale;
    p.pitch = pitch_;
    // Recognises the main voice by its address, so one-shots never loop, even on a looping source.
    p.loop = &v == &main_ && loop_;
    AudioListener* listener = AudioListener::active();
    if (spatialBlend_ > 0 && listener != nullptr && transform() != nullptr) {
        // The offset is turned into the listener's own axes, so the backend gets positions
        // relative to the listener.
        Vector3 local = listener->transform()->InverseTransformDirection(transform()->position() -
                                                                        listener->transform()->position());
        // Blend draws the sound towards the listener: 4 units to the right at blend 0.5 becomes 2.
        // Distance fading is already in the gain above.
        p.x = local.x * spatialBlend_;
        p.y = local.y * spatialBlend_;
        p.z = local.z * spatialBlend_;
    }
    AudioSystem::backend().SetVoiceParams(v.id, p);
}

void AudioSource::PushParams() {
    int generation = AudioSystem::generation();
    // Paused voices are updated too, so they resume with current settings. Records from an older
    // generation are skipped.
    if ((main_.playing || main_.paused) && main_.id >= 0 && main_.generation == generation) pushParams(main_);
    for (auto& v : oneShots_)
        if (v.id >= 0 && v.generation == generation) pushParams(v);
}

// ---- lifecycle ----

void AudioSource::Awake() {
    // Makes sure something drives the clock before this source needs it.
    AudioModule::EnsureFor(Engine::current());
    AudioSystem::RegisterSource(this);
    registered_ = true;
    // Content writes the fields directly; bring them into range as the setters would.
    SetVolume(volume_);
    SetPitch(pitch_);
    SetSpatialBlend(spatialBlend_);
    SetMinDistance(minDistance_);
    SetMaxDistance(maxDistance_);
    // Any number other than Linear's becomes Logarithmic.
    if (rolloffMode_ != AudioRolloffMode::Linear) rolloffMode_ = AudioRolloffMode::Logarithmic;
    if (!output_ && contentMixer_ && !contentGroupPath_.empty()) {
        // Parents come before children in the result, so "Sound" picks "Master/Sound" over
        // "Master/Sound/AICars". An output already set in code is left alone.
        auto groups = contentMixer_->FindMatchingGroups(contentGroupPath_);
        if (groups.empty())
            Log::Warning("AudioSource '" + name() + "': mixer '" + contentMixer_->name() + "' has no group matching '" +
                         contentGroupPath_ + "'; it plays through the master volume only.");
        else
            output_ = groups.front();
    }
}

void AudioSource::OnEnable() {
    // Runs at every enabling, not just the first; as OnDisable stops everything, the clip then
    // starts from the beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    releaseAll();
    AudioSystem::UnregisterSource(this);
    // Cleared so that the destructor does not unregister a second time.
    registered_ = false;
}

// These names are the keys used in content. Values go straight into the fields, past the setters,
// so Awake has to limit them and turn the mixer and group path into output_.
ENGINE_REGISTER_COMPONENT(AudioSource) {
    type.field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("spatialBlend", &AudioSource::spatialBlend_)
        .field("minDistance", &AudioSource::minDistance_)
        .field("maxDistance", &AudioSource::maxDistance_)
        .field("rolloffMode", &AudioSource::rolloffMode_)
        .field("mute", &AudioSource::mute_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("outputAudioMixer", &AudioSource::contentMixer_)
        .field("outputAudioMixerGroup", &AudioSource::contentGroupPath_);
}

}  // namespace engine
