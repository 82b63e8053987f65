/*
 * Checks when a texture may drop its pixels from memory and where they come from afterwards. A
 * texture loaded from a file can release them, and the next reader loads the file again; one made
 * or changed in code has to keep them, as no file holds its picture. The fixture writes a 2 × 2
 * PNG in which each pixel differs, so flipped or swapped rows show up. The last test covers the
 * one-channel Alpha8 format.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"
#include "support/TestFolder.h"

using namespace engine;

namespace {

class Texture2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::EmptyTestFolder("texture2d");
        std::filesystem::create_directories(dir_);
        // 2 × 2, rows from the top: red, green / blue, half-transparent white.
        const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
        file_ = (dir_ / "four.png").string();
        Png::WriteFile(file_, 2, 2, 4, px);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::string file_;
};

// The device is handed the pixels once; every later reader (pixel reads, PNG encoding, another device) gets
// the same picture back from the file.
TEST_F(Texture2DTest, APictureReadFromAFileIsReadAgainAfterItsPixelsAreReleased) {
    auto tex = Texture2D::LoadFromFile(file_);
    ASSERT_NE(tex, nullptr);
    const std::vector<Color32> loaded = tex->GetPixels32();
    const std::vector<std::uint8_t> png = tex->EncodeToPNG();
    const unsigned version = tex->version();

    tex->ReleasePixels();
    EXPECT_FALSE(tex->hasPixelsInMemory());
    EXPECT_EQ(tex->version(), version) << "releasing is no change the device must upload";
    // The file's top row is texture row 2 - 1 - 0 = 1.
    EXPECT_EQ(tex->GetPixel32(0, 1), Color32(255, 0, 0, 255)) << "top left, rows kept from the bottom";
    EXPECT_TRUE(tex->hasPixelsInMemory()) << "a reader keeps the copy it asked for";

    // The pixels are released again before each reader, so each one has to bring them back by
    // itself.
    tex->ReleasePixels();
    EXPECT_EQ(tex->GetPixels32(), loaded);
    tex->ReleasePixels();
    EXPECT_EQ(tex->EncodeToPNG(), png);
    tex->ReleasePixels();
    // The device data has the same layout as GetPixels32: four bytes a pixel, bottom row first.
    EXPECT_EQ(std::memcmp(tex->deviceData(), loaded.data(), loaded.size() * sizeof(Color32)), 0);
}

TEST_F(Texture2DTest, PicturesChangedOrMadeInCodeKeepTheirPixels) {
    auto changed = Texture2D::LoadFromFile(file_);
    ASSERT_NE(changed, nullptr);
    changed->SetPixel(1, 1, Color32(9, 9, 9, 9));
    // The release must do nothing here: the file still holds the old picture, and reading it again
    // would lose the change.
    changed->ReleasePixels();
    EXPECT_TRUE(changed->hasPixelsInMemory());
    EXPECT_EQ(changed->GetPixel32(1, 1), Color32(9, 9, 9, 9));

    // A change after a release starts from the file's pixels, not from white.
    auto later = Texture2D::LoadFromFile(file_);
    later->ReleasePixels();
    later->SetPixel(0, 0, Color32(1, 2, 3, 4));
    EXPECT_EQ(later->GetPixel32(0, 0), Color32(1, 2, 3, 4));
    // (1, 1) is the top right pixel, green in the file; only (0, 0) was overwritten.
    EXPECT_EQ(later->GetPixel32(1, 1), Color32(0, 255, 0, 255));
    later->ReleasePixels();
    // With the file gone, a second read would give white, so the changed pixel can only come from
    // memory.
    std::filesystem::remove(file_);
    EXPECT_EQ(later->GetPixel32(0, 0), Color32(1, 2, 3, 4)) << "changed in code, so never left to the file";

    Texture2D made(2, 2);
    made.SetPixel(0, 0, Color32(5, 6, 7, 8));
    made.ReleasePixels();
    EXPECT_EQ(made.GetPixel32(0, 0), Color32(5, 6, 7, 8));
}

TEST_F(Texture2DTest, AFileGoneOrResizedSinceLoadingGivesWhite) {
    auto gone = Texture2D::LoadFromFile(file_);
    auto resized = Texture2D::LoadFromFile(file_);
    // Both are released while the file is still whole, so the reads below have to go back to a
    // file that has gone or changed.
    gone->ReleasePixels();
    resized->ReleasePixels();
    std::filesystem::remove(file_);
    EXPECT_EQ(gone->GetPixel32(0, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(gone->GetPixels32().size(), 4u);

    const std::uint8_t one[] = {1, 2, 3};
    Png::WriteFile(file_, 1, 1, 3, one);
    // A 1 × 1 picture can't fill a 2 × 2 texture, so the size from the first load stays and the
    // pixels turn white.
    EXPECT_EQ(resized->GetPixel32(1, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(resized->width(), 2);
}

// One byte a pixel, read back everywhere as white with that coverage.
TEST_F(Texture2DTest, Alpha8KeepsCoverageAndReadsAsWhite) {
    Texture2D tex(3, 2, TextureFormat::Alpha8);
    EXPECT_EQ(tex.GetPixel32(2, 1), Color32(255, 255, 255, 255)) << "white until written";
    // Only the alpha of 0 is kept; the 10, 20, 30 is dropped and reads back as 255.
    tex.Fill(Color32(10, 20, 30, 0));
    tex.SetPixel(1, 0, Color32(0, 0, 0, 77));
    EXPECT_EQ(tex.GetPixel32(1, 0), Color32(255, 255, 255, 77));
    EXPECT_EQ(tex.GetPixel32(0, 0), Color32(255, 255, 255, 0));

    const auto* bytes = static_cast<const std::uint8_t*>(tex.deviceData());
    // One byte a pixel at y * 3 + x: byte 1 is (1, 0), and byte 5 is (2, 1), still 0 from the
    // Fill.
    EXPECT_EQ(bytes[1], 77);
    EXPECT_EQ(bytes[5], 0);

    std::vector<Color32> px(6, Color32(1, 1, 1, 200));
    // Index 3 is (0, 1), the first pixel of the top row, as rows run from the bottom.
    px[3] = Color32(0, 0, 0, 33);
    tex.SetPixels32(px);
    const std::vector<Color32> back = tex.GetPixels32();
    EXPECT_EQ(back[3], Color32(255, 255, 255, 33));
    EXPECT_EQ(back[0], Color32(255, 255, 255, 200));

    // PNG: RGBA, rows from the top.
    PngImage img = Png::Decode(tex.EncodeToPNG());
    EXPECT_EQ(img.channels, 4);
    EXPECT_EQ(img.pixels[3], 33) << "the top row's first pixel";
    // The fourth pixel of the PNG starts its bottom row, and byte 3 * 4 + 3 = 15 is its alpha,
    // taken from px[0].
    EXPECT_EQ(img.pixels[3 * 4 + 3], 200) << "the bottom row's first pixel";
}

}  // namespace
