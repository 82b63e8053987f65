// A screenshot of the window holds what the player sees: the screens' canvases drawn over the cameras' picture.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/gl/UiGlRenderer.h"

namespace {

// Tells the two layers apart by colour: the camera clears to blue, and the canvas holds a red
// panel in the middle. Red at the centre proves that the canvas was drawn on top, and blue near
// the corner proves that the camera's picture is under it.
TEST(WindowCaptureTest, ScreenshotHoldsTheCanvasOverTheCamerasPicture) {
    std::string error;
#if defined(__SANITIZE_ADDRESS__)
    // The display and GL driver libraries keep a few allocations for the life of the process.
    __lsan_disable();
#endif
    auto window = engine::Window::Create({"capture", 320, 180, false, false, false, true}, &error);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    // A machine without a usable display skips the test instead of failing it.
    if (!window) GTEST_SKIP() << "no display: " << error;
    engine::Engine engine;
    // The callback uses the window, which is declared earlier and so outlives the backend.
    engine::GlRenderBackend backend([&] { window->SwapBuffers(); });
    engine::RenderModule render(backend);
    engine::UiModule ui(std::make_unique<engine::UiGlRenderer>());
    engine.AddModule(window.get());
    engine.AddModule(&render);
    engine.AddModule(&ui);

    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0, 0, 1, 1));
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Spans a quarter to three quarters of each side. In a picture of 320 by 180 that is 80 to 240
    // across and 45 to 135 down, so the centre lies inside and (4, 4) outside.
    rect->Set({0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0, 1));

    const std::string file = (std::filesystem::temp_directory_path() / "velmora_window_capture.png").string();
    // The capture is requested before the tick, and its result is looked at only after that frame
    // has run.
    engine::ScreenCapture::CaptureScreenshot(file);
    engine.Tick(1.0f / 60);
    ASSERT_TRUE(engine::ScreenCapture::lastCaptureSucceeded());
    const engine::PngImage picture = engine::Png::ReadFile(file);
    ASSERT_GT(picture.width, 0);
    auto pixel = [&](int x, int y) {
        // Rows are packed without gaps, so a pixel starts at (y * width + x) * channels. Three
        // bytes are read, which needs at least three channels; an alpha byte is left out.
        const size_t at = (static_cast<size_t>(y) * picture.width + x) * picture.channels;
        return std::array<int, 3>{picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
    };
    EXPECT_EQ(pixel(picture.width / 2, picture.height / 2), (std::array<int, 3>{255, 0, 0})) << "no canvas";
    EXPECT_EQ(pixel(4, 4), (std::array<int, 3>{0, 0, 255})) << "no camera picture";

    // The render and UI modules are declared after the engine and so destroyed before it. They are
    // removed first, in the reverse order of adding, so that the engine keeps no pointers to them.
    engine.RemoveModule(&ui);
    engine.RemoveModule(&render);
    engine.RemoveModule(window.get());
    std::filesystem::remove(file);
}

}  // namespace
