// A screenshot of the window holds what the player sees: the screens' canvases drawn over the cameras' picture.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/flow/WindowedModules.h"

namespace {

// The camera clears to blue and a red panel covers the middle of the canvas, so two pixels decide
// the result: red at the centre proves the canvas was drawn, blue near a corner proves the
// camera's picture lies beneath it.
TEST(WindowCaptureTest, ScreenshotHoldsTheCanvasOverTheCamerasPicture) {
    engine::Engine engine;
    velmora::WindowedModules::Options o;
    o.window = {"capture", 320, 180, false, false, false, true};
    o.input = velmora::WindowedModules::Input::None;
    velmora::WindowedModules modules(engine, o);
    // A machine that cannot open a window skips the test instead of failing it.
    if (!modules.ok()) GTEST_SKIP() << "no display: " << modules.error();

    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0, 0, 1, 1));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors from a quarter to three quarters with zero offsets: at 320 by 180 the panel spans 80
    // to 240 across and 45 to 135 down, well away from pixel (4, 4).
    rect->Set({0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0, 1));

    const std::string file = (std::filesystem::temp_directory_path() / "velmora_window_capture.png").string();
    engine::ScreenCapture::CaptureScreenshot(file);
    // The capture is only requested above; this frame draws the picture and writes it, so the
    // result must not be read earlier.
    engine.Tick(1.0f / 60);
    ASSERT_TRUE(engine::ScreenCapture::lastCaptureSucceeded());
    const engine::PngImage picture = engine::Png::ReadFile(file);
    ASSERT_GT(picture.width, 0);
    auto pixel = [&](int x, int y) {
        // Rows follow each other without padding. With 320 pixels a row and 3 channels, pixel (4,
        // 4) starts at (4 * 320 + 4) * 3 = 3852.
        const size_t at = (static_cast<size_t>(y) * picture.width + x) * picture.channels;
        return std::array<int, 3>{picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
    };
    EXPECT_EQ(pixel(picture.width / 2, picture.height / 2), (std::array<int, 3>{255, 0, 0})) << "no canvas";
    EXPECT_EQ(pixel(4, 4), (std::array<int, 3>{0, 0, 255})) << "no camera picture";

    std::filesystem::remove(file);
}

}  // namespace
