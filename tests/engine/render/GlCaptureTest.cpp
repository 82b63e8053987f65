/*
 * Small scenes are drawn through the GL backend and checked pixel by pixel against places worked
 * out by hand. A test builds its scene from makeCamera and makeCube, draws it by ticking the
 * engine or by rendering the camera directly, then reads the picture back and probes it with at().
 * The cameras that draw into an 80 × 60 target are orthographic with size 3, so a world point maps
 * straight to a pixel. The screenshot test has no target texture and goes through a PNG file
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/platform/Png.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

class GlCaptureTest : public GlWindowTest {
protected:
    // Orthographic camera over a 8 × 6 unit field: red cube on the left, green on the right, blue behind
    // both in the middle, on a dark grey background.
    Camera* colouredCubes(const std::shared_ptr<RenderTexture>& target) {
        Camera* cam = makeCamera();
        // Size 3 is half the height, so 6 units fill 60 rows; from where this camera stands, a
        // point (x, y) lands at column 40 + 10x and row 30 - 10y from the top.
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(3);
        cam->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f));
        cam->SetTargetTexture(target);
        makeCube("Red", {-2, 0, 10}, Color::red, 2);
        makeCube("Green", {2, 0, 10}, Color::green, 2);
        makeCube("Blue", {0, 0, 20}, Color::blue, 3);
        // Same place and size as the red cube but farther away: yellow at pixel (20, 30) would
        // mean that the depth test let a later, farther draw win.
        makeCube("Occluded", {-2, 0, 30}, Color::yellow, 2);
        return cam;
    }

    // Rows are counted from the top, as PngImage stores them: in an 80 wide RGB picture, (20, 30)
    // starts at byte (30 * 80 + 20) * 3 = 7260. Alpha is left out, so compare with colours made
    // from three channels. x and y must lie inside the picture, as nothing checks them here.
    static Color32 at(const PngImage& img, int x, int yFromTop) {
        const std::uint8_t* p = img.pixels.data() + (static_cast<size_t>(yFromTop) * img.width + x) * img.channels;
        return Color32(p[0], p[1], p[2]);
    }
};

TEST_F(GlCaptureTest, OffScreenPictureHasTheSceneColoursAndSurvivesPng) {
    auto target = std::make_shared<RenderTexture>(80, 60, 16);
    colouredCubes(target);
    engine_.Tick(1.0f / 60);
    PngImage img = target->ReadRGB();
    ASSERT_EQ(img.width, 80);
    ASSERT_EQ(img.height, 60);
    // 10 pixels per unit; the red cube spans x 10..30, the green 50..70, the blue 25..55, rows 20..40.
    struct Probe {
        int x, y;
        Color32 expected;
    } probes[] = {
        {20, 30, Color32(255, 0, 0)}, {60, 30, Color32(0, 255, 0)}, {40, 30, Color32(0, 0, 255)},
        {40, 5, Color32(51, 51, 51)}, {3, 57, Color32(51, 51, 51)},
    };
    // The background of 0.2 becomes 0.2 * 255 = 51; a tolerance of 2 leaves room for rounding in
    // the driver.
    for (auto& p : probes) {
        Color32 c = at(img, p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, p.expected.g, 2) << p.x << "," << p.y;
        EXPECT_NEAR(c.b, p.expected.b, 2) << p.x << "," << p.y;
    }
    // PNG is lossless, so the decoded bytes must match exactly, with no tolerance.
    auto png = Png::Encode(img.width, img.height, 3, img.pixels);
    PngImage back = Png::Decode(png);
    EXPECT_EQ(back.width, img.width);
    EXPECT_EQ(back.height, img.height);
    EXPECT_EQ(back.pixels, img.pixels);
}

TEST_F(GlCaptureTest, ReadPixelsCopiesTheActiveTargetIntoATexture) {
    auto target = std::make_shared<RenderTexture>(80, 60, 16);
    Camera* cam = colouredCubes(target);
    cam->Render();
    Texture2D tex(80, 60, TextureFormat::RGB24);
    // ReadPixels has no target argument and takes its pixels from the active one. The active
    // target is set back to null afterwards, because it is shared state that would otherwise
    // outlast this test's texture.
    RenderTexture::SetActive(target.get());
    tex.ReadPixels(Rect(0, 0, 80, 60), 0, 0);
    RenderTexture::SetActive(nullptr);
    // Rows from the bottom: row 30 from the bottom is the middle of the cubes as well.
    EXPECT_EQ(tex.GetPixel32(20, 30), Color32(255, 0, 0));
    // Row 29 from the bottom is row 60 - 1 - 29 = 30 from the top, inside the cube's rows 20 to
    // 40.
    EXPECT_EQ(tex.GetPixel32(60, 29), Color32(0, 255, 0));
    auto decoded = Png::Decode(tex.EncodeToPNG());
    EXPECT_EQ(decoded.pixels, tex.GetRawTopDown());

    // Released memory comes back on the next render.
    target->Release();
    EXPECT_FALSE(target->IsCreated());
    cam->Render();
    EXPECT_EQ(at(target->ReadRGB(), 60, 30), Color32(0, 255, 0));
}

TEST_F(GlCaptureTest, CasterDarkensTheFloorOnlyWhereShadowsApply) {
    auto target = std::make_shared<RenderTexture>(80, 60, 24);
    Camera* cam = makeCamera();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);
    cam->SetTargetTexture(target);
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking down, +z up the picture
    GameObject* floor = makeCube("Floor", {0, 0, 0}, Color::white, 1, "Standard");
    // 20 units a side overfills the 8 × 6 view, so a probe that misses the caster lands on floor.
    floor->transform()->SetLocalScale({20, 1, 20});
    makeCube("Caster", {0, 3, 0}, Color::white, 1.5f, "Standard");
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    sun->transform()->SetRotation(Quaternion::Euler(60, 0, 0));  // down and towards +z: the shadow falls at z ≈ 1.8
    // Each call draws a fresh frame, so a switch changed just before it takes effect. Row 12 is z
    // = (30 - 12) / 10 = 1.8; column 40 is x = 0, in the shadow but clear of the caster, which
    // ends at z = 0.75. Column 10 is x = -3, beside the shadow.
    auto shadowAndLit = [&] {
        engine_.Tick(1.0f / 60);
        PngImage img = target->ReadRGB();
        return std::pair<int, int>(at(img, 40, 12).r, at(img, 10, 12).r);
    };
    auto [shadowed, lit] = shadowAndLit();
    EXPECT_LT(shadowed, 150);
    EXPECT_GT(lit, 200);

    floor->GetComponent<MeshRenderer>()->SetReceiveShadows(false);
    EXPECT_GT(shadowAndLit().first, 200) << "a floor that receives no shadows";
    // Each switch is turned back on before the next is tried, so a bright floor can have only one
    // cause.
    floor->GetComponent<MeshRenderer>()->SetReceiveShadows(true);
    GameObject::Find("Caster")->GetComponent<MeshRenderer>()->SetCastShadows(false);
    EXPECT_GT(shadowAndLit().first, 200) << "a caster that casts none";
    GameObject::Find("Caster")->GetComponent<MeshRenderer>()->SetCastShadows(true);
    light->shadows = LightShadows::None;
    EXPECT_GT(shadowAndLit().first, 200) << "a light without shadows";
}

TEST_F(GlCaptureTest, ScreenCaptureScalesTheGameView) {
    Camera* cam = makeCamera();
    cam->SetBackgroundColor(Color(0, 0, 1));
    makeCube("Red", {0, 0, 5}, Color::red, 1);
    std::string path = std::string(VELMORA_BINARY_DIR) + "/screen_capture_test.png";
    // The capture is asked for before the frame is drawn, and the file is read only after the
    // Tick.
    ScreenCapture::CaptureScreenshot(path, 2);
    engine_.Tick(1.0f / 60);
    PngImage img = Png::ReadFile(path);
    EXPECT_EQ(img.width, Screen::width() * 2);
    EXPECT_EQ(img.height, Screen::height() * 2);
    EXPECT_EQ(at(img, img.width / 2, img.height / 2), Color32(255, 0, 0));
    EXPECT_EQ(at(img, 2, 2), Color32(0, 0, 255));
}

// Blended draws: text and particles leave their colour where they are, and only there.
TEST_F(GlCaptureTest, TextAndParticlesAreDrawnBlended) {
    auto target = std::make_shared<RenderTexture>(80, 60, 16);
    Camera* cam = makeCamera();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);
    cam->SetBackgroundColor(Color::black);
    cam->SetTargetTexture(target);

    GameObject* label = GameObject::Create("Label");
    // This corner maps to pixel (2, 2), so the glyphs are looked for in columns 0 to 39 of the top
    // 15 rows.
    label->transform()->SetPosition({-3.8f, 2.8f, 5});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("WWW");
    text->SetCharacterSize(1);
    text->SetFontSize(10);
    text->SetColor(Color::yellow);

    GameObject* fx = GameObject::Create("Sparks");
    // The object stays inactive while the system is set up, so playOnAwake and the other fields
    // hold before it first wakes.
    fx->SetActive(false);
    fx->transform()->SetPosition({2, -1.5f, 5});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // Without speed or radius the particle stays at (2, -1.5), which is pixel (60, 45); its size
    // of 1 covers about 10 pixels each way.
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startSize = 1;
    ps->startColor = Color::cyan;
    ps->fadeOut = false;
    auto additive = std::make_shared<Material>("Particles/Additive");
    additive->SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 1));
    ps->SetSharedMaterial(additive);
    fx->SetActive(true);
    ps->Emit(1);

    engine_.Tick(1.0f / 60);
    PngImage img = target->ReadRGB();
    int yellow = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x) {
            Color32 c = at(img, x, y);
            // Glyph edges depend on the font and its smoothing, so clearly yellow pixels are
            // counted rather than probed at fixed places.
            if (c.r > 128 && c.g > 128 && c.b < 64) ++yellow;
        }
    EXPECT_GT(yellow, 10) << "the text's glyphs";
    EXPECT_EQ(at(img, 60, 45), Color32(0, 255, 255)) << "the particle's quad";
    EXPECT_EQ(at(img, 40, 30), Color32(0, 0, 0));
}

}  // namespace
