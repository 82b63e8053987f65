/*
 * Draws a canvas of text, buttons and filled images with OpenGL, reads the pixels back and checks
 * chosen spots, then saves the picture as a PNG. The path runs from the canvas through
 * UiModule::BuildScreen() into one mesh, and from there through UiGlRenderer::Draw() into the back
 * buffer. Helpers place items from the top left, and the pixel lookups count from the top as well,
 * so layout numbers and checks can be compared directly. The window must come first, since the GL
 * calls need its context, and without one the test is skipped.
 */
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "UiTestSupport.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/gl/UiGlRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

// Anchor and pivot are both the top left corner, so pos (40, -30) means 40 units to the right and
// 30 down, and the box grows right and down from there.
Text* AddText(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& s, int fontSize,
              TextAnchor align = TextAnchor::UpperLeft) {
    RectTransform* rt = MakeRect(parent, name, {0, 1}, {0, 1}, pos, size, {0, 1});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

Button* AddButton(Transform* parent, const std::string& name, Vector2 pos, const std::string& label, Color color) {
    RectTransform* rt = MakeRect(parent, name, {0, 1}, {0, 1}, pos, {220, 64}, {0, 1});
    rt->gameObject()->AddComponent<Image>()->SetColor(color);
    auto* b = rt->gameObject()->AddComponent<Button>();
    Text* t = AddText(rt, "Label", {0, 0}, {220, 64}, label, 26, TextAnchor::MiddleCenter);
    t->rectTransform()->Stretch();
    return b;
}

// Renders a test canvas in a hidden window and writes it next to the build for a person to look at; checks
// that text, buttons and the filled bar put pixels where they belong.
TEST(UiScreenshotTest, TextInFourScriptsButtonsAndAFilledBarRender) {
    std::string error;
#if defined(__SANITIZE_ADDRESS__)
    // The display and GL driver libraries keep a few allocations for the life of the process.
    __lsan_disable();
#endif
    auto window = Window::Create({"ui", 1280, 720, false, false, false, true}, &error);
#if defined(__SANITIZE_ADDRESS__)
    // Leak tracking comes back at once, so that what the test itself allocates is still checked.
    // The disable and enable calls have to stay paired.
    __lsan_enable();
#endif
    if (!window) GTEST_SKIP() << "no display: " << error;
    Engine engine;
    // Screen and reference size are equal, so the scale is 1 and a canvas unit is one pixel; the
    // pixel checks below depend on that.
    Canvas* canvas = MakeCanvas(1280, 720, {1280, 720}, 0.5f);
    Transform* root = canvas->transform();

    AddText(root, "English", {40, -30}, {1200, 60}, "Quick race: <color=#fff1b1>3/6 LAP</color> — best 1:02.50", 40);
    AddText(root, "Russian", {40, -100}, {1200, 60}, "Быстрая гонка: <color=#98ff0eff>Круг 2/3</color>", 40);
    AddText(root, "Chinese", {40, -170}, {1200, 60}, "快速比赛：第 <color=#EE1133>2</color> 圈", 40);
    AddText(root, "Japanese", {40, -240}, {1200, 60}, "クイックレース・ガレージ設定", 40);
    AddText(root, "Wrapped", {700, -330}, {520, 140},
            "Wrapped and centred across lines of a narrow box. 一段很长的中文文字会在方框里自动换行。", 24,
            TextAnchor::MiddleCenter);
    AddButton(root, "Career", {40, -330}, "Career", Color(0.15f, 0.45f, 0.85f));
    Button* disabled = AddButton(root, "Garage", {290, -330}, "Гараж", Color(0.15f, 0.45f, 0.85f));
    disabled->SetInteractable(false);

    auto gradient = std::make_shared<Texture2D>(64, 4);
    // At the last column, x = 63, red is 255 - 189 = 66 and green is 80 + 126 = 206, so neither
    // leaves the byte range. Red is strong at the left end, where the bar is sampled.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 4; ++y)
            gradient->SetPixel(x, y, Color32(static_cast<uint8_t>(255 - x * 3), static_cast<uint8_t>(80 + x * 2), 40));
    gradient->Apply();
    RectTransform* barRt = MakeRect(root, "Bar", {0, 1}, {0, 1}, {40, -440}, {600, 40}, {0, 1});
    auto* bar = barRt->gameObject()->AddComponent<Image>();
    bar->SetSprite(Sprite::Create(gradient, Rect(0, 0, 64, 4)));
    bar->type = Image::Type::Filled;
    // 65 % of 600 is 390 units, so the fill that starts at x = 40 ends at 430. The samples at 60
    // and 500 lie on either side of that end.
    bar->SetFillAmount(0.65f);
    RectTransform* dialRt = MakeRect(root, "Dial", {0, 1}, {0, 1}, {700, -500}, {160, 160}, {0, 1});
    auto* dial = dialRt->gameObject()->AddComponent<Image>();
    dial->SetColor(Color(0.9f, 0.6f, 0.1f));
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->SetFillAmount(0.7f);
    // The indicator has to be showing while the mesh is built; once its geometry is in the mesh it
    // can be hidden again before drawing.
    BusyIndicator::Show();

    UiMesh mesh;
    UiModule::BuildScreen(mesh, 1280, 720);
    BusyIndicator::Hide();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    glClearColor(0.08f, 0.09f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UiGlRenderer renderer;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the driver's first compile and draw
#endif
    renderer.Draw(mesh, nullptr, 1280, 720);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    std::vector<uint8_t> rgb(1280 * 720 * 3);
    // The buffers are not swapped before the read, so the picture is still in the back buffer.
    glReadBuffer(GL_BACK);
    // The lookup assumes rows without padding. At 1280 * 3 = 3840 bytes the default alignment of 4
    // would add none, but a width such as 1281 would get some.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1280, 720, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // glReadPixels() returns the bottom row first, so 340 from the top is row 719 - 340 = 379.
    // Both coordinates must lie inside the picture; there is no range check.
    auto at = [&](int x, int yFromTop) {
        const uint8_t* p = &rgb[(static_cast<size_t>(719 - yFromTop) * 1280 + x) * 3];
        return Color32(p[0], p[1], p[2]);
    };
    // Counts pixels strong in both red and green. The pale yellow tag passes, while the green one
    // (red 0x98 = 152) and the red one (green 0x11 = 17) do not.
    auto brightIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r > 180 && at(x, y).g > 180) ++n;
        return n;
    };
    EXPECT_GT(brightIn(40, 30, 600, 90), 500) << "English line";
    EXPECT_GT(brightIn(40, 100, 600, 160), 500) << "Russian line";
    EXPECT_GT(brightIn(40, 170, 400, 230), 500) << "Chinese line";
    EXPECT_GT(brightIn(40, 240, 600, 300), 500) << "Japanese line";
    // 0.15, 0.45 and 0.85 times 255 round to 38, 115 and 217. The point is 10 pixels in from the
    // button's corner, away from the centred label.
    EXPECT_EQ(at(50, 340), Color32(38, 115, 217)) << "button body";
    EXPECT_LT(at(300, 340).b, at(50, 340).b) << "disabled button is tinted";
    EXPECT_GT(at(60, 460).r, 200) << "start of the bar";
    // Past the fill the clear colour shows, with a red of about 0.08 * 255 = 20.
    EXPECT_LT(at(500, 460).r, 40) << "past the fill";

    // Flip rows for PNG (top first) and keep the picture in the build folder only.
    std::vector<uint8_t> top(rgb.size());
    for (int y = 0; y < 720; ++y)
        std::copy_n(&rgb[static_cast<size_t>(719 - y) * 1280 * 3], 1280 * 3, &top[static_cast<size_t>(y) * 1280 * 3]);
    std::string path = std::string(VELMORA_BINARY_DIR) + "/ui_screenshot.png";
    Png::WriteFile(path, 1280, 720, 3, top);
    std::printf("UI screenshot: %s\n", path.c_str());
}

}  // namespace
