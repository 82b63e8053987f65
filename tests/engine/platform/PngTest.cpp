/*
 * Checks PNG encoding and decoding, in memory and through files, along with the refusal of bad
 * arguments, damaged data and oversized pictures. Most input is made by encoding the bytes from
 * pattern. For sizes too large to encode, crc32, put32 and chunk assemble a small file by hand
 * whose header claims any size, which shows that the limits act on the header alone.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/Png.h"

namespace engine {
namespace {

// The cast wraps modulo 256: 11, 48, 85 and so on, with index 7 giving 270 - 256 = 14. As 37 is
// odd, the first 256 bytes all differ, so shifted or flipped rows are noticed.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> p(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return p;
}

TEST(PngTest, RoundTripsRgbAndRgbaWithRowsTopDown) {
    test::TempDir dir;
    for (const int channels : {3, 4}) {
        // Unequal sides expose swapped dimensions, and an RGB row of 15 bytes exposes any padding
        // to a multiple of four.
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
    const auto pixels = pattern(12);
    // A 2 x 2 RGB picture needs 2 * 2 * 3 = 12 bytes, so 11 is one short.
    EXPECT_THROW(Png::Encode(2, 2, 3, std::span(pixels).first(11)), std::invalid_argument);
    EXPECT_THROW(Png::Encode(2, 2, 2, pixels), std::invalid_argument);
    EXPECT_THROW(Png::Encode(0, 2, 3, pixels), std::invalid_argument);
    EXPECT_THROW(Png::Decode(pixels), std::runtime_error);
    auto truncated = Png::Encode(2, 2, 3, pixels);
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(Png::Decode(truncated), std::runtime_error);
}

// Returns the running value without the final inversion, which chunk applies with ~. The term 0u -
// (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant is mixed in
// without a branch.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// PNG stores integers with the highest byte first, so 1 becomes 00 00 00 01.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data only, while the checksum covers type and data, so start is taken
// after the length is written. The type must have at least four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, ~crc32(out.data() + start, out.size() - start));
}

/// A valid PNG header claiming the given size, followed by a tiny image-data chunk: 69 bytes in all.
std::vector<std::uint8_t> claimingPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00});
    chunk(png, "IEND", {});
    return png;
}

TEST(PngTest, ASizeTheHeaderClaimsIsCheckedBeforeAnyPixelMemoryIsTaken) {
    struct Case {
        std::uint32_t width, height;
    };
    // Once, 30000x30000 asked for 2.7 GB; the largest sizes for terabytes.
    for (const Case c : {Case{30000, 30000}, Case{Png::kMaxSide + 1, 1}, Case{1, Png::kMaxSide + 1},
                         Case{4096, 4096}, Case{1000000, 1000000}}) {
        const auto png = claimingPng(c.width, c.height);
        // The signature takes 8 bytes, and each chunk adds 12 to its data: 8 + (12 + 13) + (12 +
        // 12) + 12 = 69.
        ASSERT_EQ(png.size(), 69u);
        try {
            Png::Decode(png);
            ADD_FAILURE() << c.width << "x" << c.height << " decoded";
        } catch (const std::runtime_error& e) {
            // Broken pixel data throws the same exception type, so only the message proves that
            // the size was the reason.
            EXPECT_NE(std::string(e.what()).find("larger than allowed"), std::string::npos)
                << c.width << "x" << c.height << ": " << e.what();
        }
    }
    // Within the limits the same header is read, and its missing pixels fail as a broken picture.
    EXPECT_THROW(Png::Decode(claimingPng(64, 64)), std::runtime_error);
    const auto pixels = pattern(static_cast<std::size_t>(8 * 8 * 3));
    // The limits are inclusive: 8 x 8 = 64 pixels pass with 8 and 64, and fail once the last one
    // drops to 63.
    EXPECT_EQ(Png::Decode(Png::Encode(8, 8, 3, pixels), 8, 64).pixels, pixels);
    EXPECT_THROW(Png::Decode(Png::Encode(8, 8, 3, pixels), 8, 63), std::runtime_error);
}

}  // namespace
}  // namespace engine
