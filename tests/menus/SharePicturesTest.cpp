// The share pictures of the menus, taken as a player takes them on the shipped scenes and read back from the
// file the game writes: the daily alert's stand of cars, the garage's car under its name.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "GaragePagesFixture.h"
#include "engine/platform/Png.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "services/snapshots/ShareScreenShot.h"
#include "race/flow/WindowedModules.h"
#include "support/GlPicture.h"

using namespace pages_test;
using gl_picture::Area;

namespace {

class SharePicturesTest : public GaragePagesTest {
protected:
    void SetUp() override {
        // The base hides the display from the desktop opener; the window's context is made before that.
        const char* display = std::getenv("DISPLAY");
        std::optional<std::string> kept = display ? std::optional<std::string>(display) : std::nullopt;
        GaragePagesTest::SetUp();
        if (kept) setenv("DISPLAY", kept->c_str(), 1);
        velmora::WindowedModules::Options o;
        o.window.width = 1280;
        o.window.height = 720;
        o.window.hidden = true;
        o.input = velmora::WindowedModules::Input::None;
        gl = std::make_unique<velmora::WindowedModules>(world, o);
        unsetenv("DISPLAY");
        if (!gl->ok()) GTEST_SKIP() << "no OpenGL context: " << gl->error();
    }
    void TearDown() override {
        gl.reset();
        GaragePagesTest::TearDown();
    }

    /// A press and release in the middle of the object at `path`, as the mouse gives them.
    void Click(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        const engine::Rect r = engine::RectTransform::Of(go->transform())->worldRect();
        input.MoveMouse({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        input.PressMouse();
        Frames(1);
        input.ReleaseMouse();
        Frames(1);
    }
    /// The share file the game wrote, kept in the build folder for a person to look at.
    engine::PngImage SharedPicture(const std::string& keepAs) {
        const std::string file = ShareScreenShot::path();
        EXPECT_TRUE(std::filesystem::exists(file)) << "no share file";
        engine::PngImage img = engine::Png::ReadFile(file);
        std::filesystem::copy_file(file, std::string(VELMORA_BINARY_DIR) + "/" + keepAs,
                                   std::filesystem::copy_options::overwrite_existing);
        return img;
    }

    std::unique_ptr<velmora::WindowedModules> gl;
};

// Pixels of a car body's colour: one channel well above the other two.
int CarPixels(const engine::PngImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = gl_picture::At(img, x, y);
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            n += hi > 90 && hi - lo > 70 ? 1 : 0;
        }
    return n;
}

TEST_F(SharePicturesTest, TheDailyAlertPictureShowsTheStandOfCars) {
    engine::SceneManager::LoadScene("DailyAlert");
    Seconds(1.0f);  // the fade has let go of the pointer
    Click("DailyAlert/DailyAlertMenu/ExcitementPanel/ShareButton");
    Seconds(0.6f);
    const engine::PngImage picture = SharedPicture("daily_alert_share_picture.png");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 400);
    // The stand's plate fills the lower middle of the picture, the cars stand on it.
    const engine::Color32 sky(0x2E, 0x4A, 0x66);
    EXPECT_GT(gl_picture::PixelsOtherThan(picture, {200, 220, 600, 380}, sky), 400 * 160 * 3 / 4) << "no stand";
    EXPECT_GT(CarPixels(picture), 800 * 400 / 50) << "no cars";
}

TEST_F(SharePicturesTest, TheGaragePictureShowsTheCarOnTheStandOverItsNameBar) {
    OwnFirstCar();
    ShareData::gameMode = GameMode::Career;  // the garage shows the car on the stand
    Load();
    Seconds(1.0f);
    Click("Garage/GarageMenu/Panel/ShowRoomPage/ShareButton");
    Seconds(0.6f);
    ASSERT_TRUE(Active("SharePanel/ShareItemRenderer")) << "no preview";
    Seconds(1.5f);
    // For a person to look at: the share panel with its preview.
    engine::ScreenCapture::CaptureScreenshot(std::string(VELMORA_BINARY_DIR) + "/garage_share_panel.png");
    Click("Garage/GarageMenu/Panel/SharePanel/ShareButton");
    const engine::PngImage picture = SharedPicture("garage_share_picture.png");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 400);
    // The car on the stand, whichever camera took it, above the bar.
    EXPECT_GT(gl_picture::PixelsOtherThan(picture, {100, 0, 700, 340}, engine::Color32(0x2E, 0x4A, 0x66)),
              600 * 340 / 8)
        << "no car";
    EXPECT_GT(CarPixels(picture), 2000) << "no red body of the Formula One";
    // Along the bottom, 60 pixels high: the dark caption bar with the car's name written across its middle.
    const Area bar{0, 342, 800, 398};
    int dark = 0;
    for (int y = bar.y0; y < bar.y1; ++y) dark += gl_picture::At(picture, 8, y).r < 40 ? 1 : 0;
    EXPECT_EQ(dark, bar.y1 - bar.y0) << "no bar";
    EXPECT_GT(gl_picture::BrightPixels(picture, {250, 342, 550, 398}, 200), 400) << "no caption on the bar";
    EXPECT_EQ(gl_picture::BrightPixels(picture, {0, 342, 200, 398}, 200), 0) << "the caption is not centred";
}

}  // namespace
