#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

/// Decoded sound data: 16-bit PCM, interleaved when stereo. Clips are shared by the sources that play them.
class AudioClip : public Asset {
public:
    static constexpr const char* kAssetType = "AudioClip";
    /// Sound files are short effects and loops; anything larger is refused before it is read.
    static constexpr std::uint64_t kMaxFileBytes = 64ull * 1024 * 1024;

    /// Reads a RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo. The clip is named after the file without its
    /// folder and extension. Throws std::runtime_error naming the file and what is wrong with it.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    /// The same from bytes already in memory; `name` is used for the clip and in error messages.
    static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<std::uint8_t>& bytes, const std::string& name);
    /// A clip from samples made in code (interleaved frames when `channels` is 2).
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<std::int16_t> samples, int channels,
                                             int frequency);

    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file's name without folder and extension (the same as the resource name when loaded as one).
    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const;
    /// Sample frames per channel.
    int samples() const { return channels_ > 0 ? static_cast<int>(pcm_.size()) / channels_ : 0; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    /// Unique for the life of the process; backends key their device buffers by it.
    std::uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int frequency);
    /// `label` names the clip in errors (the path when read from a file).
    static std::shared_ptr<AudioClip> parseWav(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                               const std::string& label);

    std::string name_;
    std::vector<std::int16_t> pcm_;
    int channels_ = 1;
    int frequency_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
