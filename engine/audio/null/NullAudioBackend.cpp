/*
 * Keeps voices in a map and adds an entry to calls_ for each play, pause, resume, stop or seek on
 * a known voice. The setters change a voice without leaving an entry; record() later copies the
 * label, clip name, gain and pitch out of it. Clip and parameters must therefore be set before the
 * play that is meant to show them. Apart from CreateVoice(), calls with an unknown id change
 * nothing.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// A long session must not grow the log without end; tests clear it long before this.
constexpr size_t kMaxCalls = 100000;
}  // namespace

int NullAudioBackend::CreateVoice(const std::string& label) {
    int id = nextVoice_++;
    voices_[id].label = label;
    return id;
}

void NullAudioBackend::DestroyVoice(int voice) { voices_.erase(voice); }

void NullAudioBackend::SetVoiceClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.clip = clip;
}

void NullAudioBackend::SetVoiceParams(int voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::PlayVoice(int voice, double offsetSeconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Nothing here times the clip: the flag stays true past its end until StopVoice() clears it.
    it->second.playing = true;
    it->second.paused = false;
    record("play", voice, offsetSeconds);
}

void NullAudioBackend::PauseVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = true;
    record("pause", voice);
}

void NullAudioBackend::ResumeVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = false;
    record("resume", voice);
}

void NullAudioBackend::StopVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    it->second.paused = false;
    record("stop", voice);
}

void NullAudioBackend::SeekVoice(int voice, double offsetSeconds) {
    // The check is needed because record() uses operator[], which would create a voice for an
    // unknown id.
    if (voices_.count(voice)) record("seek", voice, offsetSeconds);
}

std::vector<NullAudioBackend::Call> NullAudioBackend::calls(const std::string& action) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.action == action) out.push_back(c);
    return out;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(int id) const {
    auto it = voices_.find(id);
    // Map nodes don't move, so the pointer holds until that voice is destroyed.
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::record(const std::string& action, int voice, double offset) {
    // At 100000 entries the oldest 50000 go in one step, and the new call becomes entry 50001.
    // Trimming in bulk avoids shifting the whole vector on each call once it is full. References
    // to single entries don't survive it.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    const Voice& v = voices_[voice];
    calls_.push_back({action, v.label, v.clip ? v.clip->name() : std::string(), AudioSystem::dspTime(),
                      v.params.gain, v.params.pitch, offset});
}

}  // namespace engine
