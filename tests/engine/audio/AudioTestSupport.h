/*
 * Gives the audio tests a silent, repeatable setting: a fresh null backend, silent clips of known
 * length and WAV files built in memory. NullAudio must exist before the engine or source that uses
 * it. WavFields describes a file and makeWav writes it out without checking it, so that broken
 * files can be made on purpose.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"

// Each test starts on a fresh null backend with the master volume at 1.
struct NullAudio {
    NullAudio() {
        engine::AudioSystem::UseNullBackend();
        engine::AudioListener::SetVolume(1.0f);
    }
    // The master volume is shared by the whole program, so it is put back for tests that do not
    // use this type.
    ~NullAudio() { engine::AudioListener::SetVolume(1.0f); }
    // Call this only while the null backend is the current one; the pointer is not checked.
    engine::NullAudioBackend& backend() { return *engine::AudioSystem::nullBackend(); }
};

// A mono 16-bit clip of `seconds` of silence at 1000 Hz, so lengths are exact in frames.
inline std::shared_ptr<engine::AudioClip> silentClip(const std::string& name, float seconds, int frequency = 1000) {
    // The sample count is seconds × frequency: 0.25 s at 1000 Hz gives 250 samples.
    return engine::AudioClip::Create(name, std::vector<std::int16_t>(static_cast<size_t>(seconds * frequency)), 1,
                                     frequency);
}

// The bytes of a PCM WAV file; fields are parameters so tests can spoil one at a time.
struct WavFields {
    // A negative blockAlign means it is computed from channels and bits.
    int format = 1, channels = 1, rate = 8000, bits = 16, blockAlign = -1;
    std::vector<std::uint8_t> data;
    bool withFormat = true, withData = true;
    int dataSizeOverride = -1;
};

inline std::vector<std::uint8_t> makeWav(const WavFields& s) {
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes first.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // A placeholder: the size is known only at the end and is filled in there.
    u32(0);
    tag("WAVE");
    if (s.withFormat) {
        tag("fmt ");
        u32(16);
        u16(static_cast<std::uint16_t>(s.format));
        u16(static_cast<std::uint16_t>(s.channels));
        u32(static_cast<std::uint32_t>(s.rate));
        // Bytes per sample across all channels: 2 channels × 16 bits / 8 = 4.
        int align = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
        u32(static_cast<std::uint32_t>(s.rate * align));
        u16(static_cast<std::uint16_t>(align));
        u16(static_cast<std::uint16_t>(s.bits));
    }
    if (s.withData) {
        tag("data");
        // An override changes only the announced size; the bytes written remain those in data.
        u32(s.dataSizeOverride >= 0 ? static_cast<std::uint32_t>(s.dataSizeOverride)
                                    : static_cast<std::uint32_t>(s.data.size()));
        b.insert(b.end(), s.data.begin(), s.data.end());
        // RIFF chunks are padded to an even length, and the padding byte is not counted in the
        // chunk size.
        if (s.data.size() & 1u) b.push_back(0);
    }
    // The size leaves out the tag and the size field itself: a 48-byte file stores 40.
    std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}
