#pragma once
#include <cstddef>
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
    int samples() const { return static_cast<int>(frames_); }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// The samples. A clip read from a file leaves them there until asked for (only a device that plays it
    /// asks), and reads them again after DropPcm; a file gone or changed since then gives silence, logged.
    const std::vector<std::int16_t>& pcm() const;
    /// Frees the samples of a clip read from a file, once a device holds its own copy. Clips made in code or
    /// from bytes keep theirs.
    void DropPcm() const;
    /// False while the samples of a clip read from a file are left to the file.
    bool hasPcmInMemory() const { return frames_ == 0 || !pcm_.empty(); }
    /// Unique for the life of the process; backends key their device buffers by it.
    std::uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int frequency);
    /// The bytes of a sound file; throws std::runtime_error naming it when it cannot be read or is too large.
    static std::vector<std::uint8_t> readWav(const std::string& path);
    /// `label` names the clip in errors (the path when read from a file).
    static std::shared_ptr<AudioClip> parseWav(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                               const std::string& label);

    std::string name_;
    mutable std::vector<std::int16_t> pcm_;
    std::size_t frames_ = 0;
    std::string sourceFile_;
    int channels_ = 1;
    int frequency_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
