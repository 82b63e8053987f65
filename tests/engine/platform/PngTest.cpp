/*
 * Checks that pixels survive PNG encoding and decoding unchanged, in memory and through a file,
 * and that bad sizes and damaged data throw. Both tests take their pixels from one generated byte
 * pattern.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/Png.h"

namespace engine {
namespace {

// Each byte is i * 37 + 11 modulo 256: 11, 48, 85 and so on, with index 7 wrapping from 270 to 14.
// Since 37 is odd, no value repeats within 256 bytes, so swapped rows or channels would show.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> p(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return p;
}

TEST(PngTest, RoundTripsRgbAndRgbaWithRowsTopDown) {
    test::TempDir dir;
    for (const int channels : {3, 4}) {
        // Unequal sides reveal an exchange of width and height.
        const int w = 5, h = 3;
        const auto pixels = pattern(static_cast<std::size_t>(w * h * channels));
        const PngImage image = Png::Decode(Png::Encode(w, h, channels, pixels));
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_EQ(image.channels, channels);
        EXPECT_EQ(image.pixels, pixels);

        const std::string path = dir.file("shot" + std::to_string(channels) + ".png");
        Png::WriteFile(path, w, h, channels, pixels);
        EXPECT_EQ(Png::ReadFile(path).pixels, pixels);
    }
}

TEST(PngTest, RefusesBadInput) {
    // Exactly 2 * 2 * 3 bytes, so each Encode call below has one thing wrong: a byte too few, an
    // unsupported channel count or a zero width.
    const auto pixels = pattern(12);
    EXPECT_THROW(Png::Encode(2, 2, 3, std::span(pixels).first(11)), std::invalid_argument);
    EXPECT_THROW(Png::Encode(2, 2, 2, pixels), std::invalid_argument);
    EXPECT_THROW(Png::Encode(0, 2, 3, pixels), std::invalid_argument);
    EXPECT_THROW(Png::Decode(pixels), std::runtime_error);
    auto truncated = Png::Encode(2, 2, 3, pixels);
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(Png::Decode(truncated), std::runtime_error);
}

}  // namespace
}  // namespace engine
