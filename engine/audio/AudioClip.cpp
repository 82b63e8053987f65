/*
 * Turns WAV bytes or samples made in code into 16-bit clips and manages how long those samples
 * stay in memory. Both WAV entry points go through parseWav, while Create checks its arguments
 * itself. A clip from a file is decoded once to validate it, then emptied; pcm() reads and decodes
 * the file again on demand. The frame count, channels and rate stay fixed throughout, so length is
 * known without the samples.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> g_nextSerial{1};

// Assembles little-endian bytes one at a time, whatever the host's byte order: 44 AC 00 00 in hex
// gives 44100. The caller must have checked that all four bytes exist.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t readU16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Only the last extension goes: "sounds/horn.v2.wav" gives "horn.v2". A name whose only dot comes
// first, such as ".wav", is kept whole.
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

// frames_ is computed from the member pcm_, which is declared before it and so is already filled;
// the parameter has been moved from by then. Keep that declaration order. The channel count must
// not be zero here, which both callers check first.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int frequency)
    : name_(std::move(name)), pcm_(std::move(pcm)), frames_(pcm_.size() / static_cast<size_t>(channels)),
      channels_(channels), frequency_(frequency), serial_(g_nextSerial++) {}

const std::vector<std::int16_t>& AudioClip::pcm() const {
    if (!hasPcmInMemory()) {
        try {
            std::shared_ptr<AudioClip> again = parseWav(readWav(sourceFile_), name_, sourceFile_);
            // The refilled buffer has to match the frame count and format already reported to
            // users of this clip, so a file with a different shape is refused.
            if (again->frames_ != frames_ || again->channels_ != channels_ || again->frequency_ != frequency_)
                throw std::runtime_error("Audio clip '" + sourceFile_ + "' changed since it was loaded.");
            pcm_ = std::move(again->pcm_);
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " It plays as silence.");
            // Silence of the original size keeps length and buffer in agreement. It also counts as
            // samples in memory, so the file is not tried again, nor the error logged again, until
            // DropPcm.
            pcm_.assign(frames_ * static_cast<size_t>(channels_), 0);
        }
    }
    return pcm_;
}

void AudioClip::DropPcm() const {
    // Without a source file the samples could not be read back, so they are kept. For the others,
    // this empties the very vector that pcm() returned by reference.
    if (sourceFile_.empty()) return;
    pcm_.clear();
    pcm_.shrink_to_fit();
}

AudioClip::~AudioClip() { AudioSystem::OnClipDestroyed(serial_); }

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency_) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<std::int16_t> samples, int channels,
                                             int frequency) {
    if (channels != 1 && channels != 2) throw std::invalid_argument("Audio clip '" + name + "': channels must be 1 or 2.");
    if (frequency <= 0) throw std::invalid_argument("Audio clip '" + name + "': frequency must be positive.");
    if (samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("Audio clip '" + name + "': sample count is not a whole number of frames.");
    return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::shared_ptr<AudioClip> clip = parseWav(readWav(path), baseName(path), path);
    // Read through once so a bad file fails here; the samples wait in the file for a device that plays them.
    clip->sourceFile_ = path;
    // sourceFile_ must be set first, since DropPcm does nothing without it.
    clip->DropPcm();
    return clip;
}

std::vector<std::uint8_t> AudioClip::readWav(const std::string& path) {
    // Opening at the end lets tellg report the size, so an oversized file is refused before its
    // bytes are read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("Cannot load audio clip '" + path + "': the file cannot be opened.");
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes)
        throw std::runtime_error("Cannot load audio clip '" + path + "': the file is larger than " +
                                 std::to_string(kMaxFileBytes) + " bytes.");
    in.seekg(0);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Cannot load audio clip '" + path + "': the file cannot be read.");
    return bytes;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    return parseWav(bytes, name, name);
}

std::shared_ptr<AudioClip> AudioClip::parseWav(const std::vector<std::uint8_t>& b, const std::string& name,
                                               const std::string& label) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error("Cannot load audio clip '" + label + "': " + why + ".");
    };
    if (b.size() < 12 || b[0] != 'R' || b[1] != 'I' || b[2] != 'F' || b[3] != 'F' || b[8] != 'W' || b[9] != 'A' ||
        b[10] != 'V' || b[11] != 'E')
        throw fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    int channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // Walks the chunks in file order and skips unknown ones. Decoding waits until the walk is
    // over, so the data chunk may come before the format chunk.
    while (at + 8 <= b.size()) {
        std::string id(reinterpret_cast<const char*>(&b[at]), 4);
        std::uint32_t size = readU32(b, at + 4);
        size_t body = at + 8;
        // The loop condition guarantees that body is at most b.size(), so this subtraction cannot
        // wrap, and a huge declared size is caught without adding it to an offset.
        if (size > b.size() - body) throw fail("chunk '" + id + "' runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) throw fail("the format chunk is too short");
            std::uint16_t tag = readU16(b, body);
            channels = readU16(b, body + 2);
            rate = readU32(b, body + 4);
            blockAlign = readU16(b, body + 12);
            bits = readU16(b, body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in the first two bytes of its sub-format GUID.
            if (tag == 0xFFFE && size >= 40) tag = readU16(b, body + 24);
            if (tag != 1) throw fail("format " + std::to_string(tag) + " is not PCM");
            haveFormat = true;
        } else if (id == "data") {
            data = &b[body];
            dataSize = size;
        }
        // A 5-byte chunk with its body at 44 puts the next header at 50, not 49.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) throw fail("no format chunk");
    if (data == nullptr) throw fail("no data chunk");
    if (channels != 1 && channels != 2) throw fail(std::to_string(channels) + " channels (1 or 2 are supported)");
    if (bits != 8 && bits != 16) throw fail(std::to_string(bits) + "-bit samples (8 or 16 are supported)");
    if (rate == 0 || rate > 384000) throw fail("sample rate " + std::to_string(rate) + " Hz is out of range");
    const int frameBytes = channels * bits / 8;
    // For 16-bit stereo the frame is 2 * 16 / 8 = 4 bytes, and the header must say the same.
    if (blockAlign != frameBytes) throw fail("block size " + std::to_string(blockAlign) + " does not match the format");

    // A torn last frame is dropped rather than read past.
    size_t frames = dataSize / static_cast<size_t>(frameBytes);
    // Counts single samples, not frames: 10 data bytes of 16-bit stereo make 2 frames and 4
    // samples, and the last 2 bytes go unread.
    std::vector<std::int16_t> pcm(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Recentred and scaled to 16 bits, 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        if (bits == 8)
            pcm[i] = static_cast<std::int16_t>((int(data[i]) - 128) * 256);  // 8-bit WAV is unsigned
        else
            pcm[i] = static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(pcm), channels, static_cast<int>(rate)));
}

}  // namespace engine
