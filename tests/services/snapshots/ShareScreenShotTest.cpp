#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/services/ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"
#include "services/snapshots/ShareScreenShot.h"

using namespace engine;
using velmora::ShareScreenShot;

namespace {

TEST(ShareScreenShotTest, ThePictureIsWrittenToTheDataFolderAndDecodesBackTopRowFirst) {
    services_test::TempDataDir dir;
    Texture2D tex(8, 4, TextureFormat::RGB24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) tex.SetPixel(x, y, Color32(static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 60), 7));
    std::string path = ShareScreenShot::Write(tex);
    EXPECT_EQ(path, dir.path() + "/ShareScreenShot.png");
    PngImage img = Png::ReadFile(path);
    ASSERT_EQ(img.width, 8);
    ASSERT_EQ(img.height, 4);
    ASSERT_EQ(img.channels, 3);
    EXPECT_EQ(img.pixels, tex.GetRawTopDown());
    // The first row of the file is the picture's top row (y = 3 from the bottom).
    EXPECT_EQ(img.pixels[1], 180);

    // Every share replaces the file.
    Texture2D other(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(ShareScreenShot::Write(other), path);
    EXPECT_EQ(Png::ReadFile(path).width, 2);
}

TEST(ShareScreenShotTest, AFolderThatCannotBeWrittenGivesAnEmptyPathAndAnError) {
    services_test::TempDataDir dir;
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::create_directories(dir.path() + "/ShareScreenShot.png/x");
    LogCapture log;
    EXPECT_EQ(ShareScreenShot::Write(Texture2D(2, 2, TextureFormat::RGB24)), "");
    EXPECT_TRUE(log.contains("ShareScreenShot::Write(): cannot write", LogLevel::Error));
}

}  // namespace
