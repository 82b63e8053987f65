/*
 * Checks how AudioClip decodes WAV data into 16-bit samples, how it words its refusals, and when
 * it holds samples in memory. Most tests fill in a WavFields, let makeWav encode it and pass the
 * bytes to FromWavBytes. Others go through LoadWav and a path, because a clip from a file can read
 * its samples again while a clip from bytes cannot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "AudioTestSupport.h"

using engine::AudioClip;

TEST(AudioClip, LoadsASynthesisedSoundFromContent) {
    auto clip = AudioClip::LoadWav(std::string(VELMORA_SOURCE_DIR) + "/content/sounds/button_click.wav");
    // The name is the file name without its folder and extension.
    EXPECT_EQ(clip->name(), "button_click");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_GT(clip->samples(), 0);
    EXPECT_NEAR(clip->length(), clip->samples() / 22050.0f, 1e-6f);
    EXPECT_LT(clip->length(), 1.0f);
}

TEST(AudioClip, DecodesEightAndSixteenBitMonoAndStereo) {
    struct Case {
        int channels, bits;
        std::vector<std::uint8_t> data;
        std::vector<std::int16_t> pcm;
    };
    // 16-bit data is little-endian and signed: 0x00 0x80 is -32768. 8-bit data is unsigned around
    // 128 and is scaled by 256, so 0xc0 gives (192 - 128) * 256 = 16384 and 0xff gives 32512, not
    // 32767.
    const Case cases[] = {
        {1, 16, {0x00, 0x80, 0xff, 0x7f, 0x01, 0x00}, {-32768, 32767, 1}},
        {2, 16, {0x10, 0x00, 0xf0, 0xff}, {16, -16}},
        {1, 8, {0x00, 0x80, 0xff}, {-32768, 0, 32512}},
        {2, 8, {0x80, 0xc0, 0x40, 0x80}, {0, 16384, -16384, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bit");
        WavFields s;
        s.channels = c.channels;
        s.bits = c.bits;
        s.data = c.data;
        auto clip = AudioClip::FromWavBytes(makeWav(s), "t");
        EXPECT_EQ(clip->channels(), c.channels);
        // The cases leave the rate alone, so this is the one WavFields starts with.
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->pcm(), c.pcm);
        // samples() counts per channel: four stereo values are two samples.
        EXPECT_EQ(clip->samples(), static_cast<int>(c.pcm.size()) / c.channels);
    }
}

TEST(AudioClip, MalformedFilesGiveAClearError) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Starts from a file that would load and applies one change, so each case fails for a single
    // reason.
    auto wavWith = [](auto change) {
        WavFields s;
        s.data = {0, 0, 0, 0};
        change(s);
        return makeWav(s);
    };
    auto truncated = wavWith([](WavFields&) {});
    // The header still announces four data bytes, but only two are left.
    truncated.resize(truncated.size() - 2);
    // The text is twelve bytes long, as long as a RIFF/WAVE header, so it is refused for its
    // content and not for its length.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"compressed", wavWith([](WavFields& s) { s.format = 3; }), "format 3 is not PCM"},
        {"no format", wavWith([](WavFields& s) { s.withFormat = false; }), "no format chunk"},
        {"no data", wavWith([](WavFields& s) { s.withData = false; }), "no data chunk"},
        {"six channels", wavWith([](WavFields& s) { s.channels = 6; }), "6 channels"},
        {"24-bit", wavWith([](WavFields& s) { s.bits = 24; }), "24-bit samples"},
        {"rate 0", wavWith([](WavFields& s) { s.rate = 0; }), "sample rate 0 Hz"},
        {"bad block", wavWith([](WavFields& s) { s.blockAlign = 7; }), "block size 7"},
        {"data past end", wavWith([](WavFields& s) { s.dataSizeOverride = 1 << 30; }), "chunk 'data' runs past the end"},
        {"cut short", truncated, "chunk 'data' runs past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AudioClip::FromWavBytes(c.bytes, "broken");
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix, including the name the caller gave.
            EXPECT_EQ(m.rfind("Cannot load audio clip 'broken': ", 0), 0u) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
    }
}

TEST(AudioClip, MissingFileNamesThePath) {
    try {
        AudioClip::LoadWav("/nonexistent/dir/x.wav");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // A file that cannot be opened is named by its full path, not by the short clip name.
        EXPECT_STREQ(e.what(), "Cannot load audio clip '/nonexistent/dir/x.wav': the file cannot be opened.");
    }
}

// A clip read from a file keeps only its length in memory; its samples come back from the file whenever a
// device asks, and a file gone since loading plays as silence of the same length.
TEST(AudioClip, SamplesOfAFileStayInItUntilAskedFor) {
    const auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "audio_clip_samples";
    // Clears what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "beep.wav").string();
    WavFields s;
    s.channels = 2;
    s.data = {0x10, 0x00, 0xf0, 0xff, 0x00, 0x80, 0xff, 0x7f};
    const std::vector<std::uint8_t> bytes = makeWav(s);
    {
        // The inner block closes the stream, so all bytes are on disk before LoadWav opens the
        // file. Binary mode keeps them from being translated as line ends.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::vector<std::int16_t> expected = {16, -16, -32768, 32767};

    auto clip = AudioClip::LoadWav(path);
    EXPECT_FALSE(clip->hasPcmInMemory());
    // Eight data bytes at two channels of two bytes each make two samples, or 2 / 8000 of a
    // second.
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 2 / 8000.0f, 1e-9f);
    EXPECT_EQ(clip->pcm(), expected);
    clip->DropPcm();
    EXPECT_FALSE(clip->hasPcmInMemory());
    EXPECT_EQ(clip->pcm(), expected);

    auto made = AudioClip::FromWavBytes(bytes, "made");
    made->DropPcm();
    EXPECT_TRUE(made->hasPcmInMemory()) << "bytes given in memory have nowhere else to come back from";
    EXPECT_EQ(made->pcm(), expected);

    // The samples were just read, so they are dropped before the file goes; pcm() then has to turn
    // to the missing file. It answers with four zeros, two samples for each of two channels, from
    // the size it kept.
    clip->DropPcm();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(clip->pcm(), std::vector<std::int16_t>(4, 0));
    EXPECT_EQ(clip->samples(), 2);
}
