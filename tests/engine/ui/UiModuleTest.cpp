#include <algorithm>
#include <cmath>
#include <string>

#include "UiTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BusyIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using namespace uitest;

namespace {

// Frames through the engine: the mouse (finger 0 of engine input) clicks a button laid out for the screen.
TEST(UiModuleTest, TheMouseClicksThroughTheFrameLoopUnlessTheBusyIndicatorTurns) {
    Engine engine;
    ScriptedInput input;
    UiModule ui;
    engine.AddModule(&input);
    engine.AddModule(&ui);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "Play", {0.5f, 0}, {0.5f, 0}, {0, 60}, {200, 80});
    rt->gameObject()->AddComponent<Image>();
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    input.MoveMouse({640, 70});
    input.PressMouse();
    engine.RunFrames(1);
    input.ReleaseMouse();
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);

    input.MoveMouse({640, 300});  // above the button
    input.PressMouse();
    engine.RunFrames(1);
    input.ReleaseMouse();
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);

    // While the busy indicator turns, taps reach nothing.
    BusyIndicator::Show();
    input.MoveMouse({640, 70});
    input.PressMouse();
    engine.RunFrames(1);
    input.ReleaseMouse();
    engine.RunFrames(1);
    BusyIndicator::Hide();
    EXPECT_EQ(clicks, 1);
    engine.RemoveModule(&ui);
    engine.RemoveModule(&input);
}

TEST(UiModuleTest, SpritesLoadFromPngFilesOfTheContentFolder) {
    Engine engine;
    UiModule ui;  // registers the loader
    Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/ui");
    auto sprite = Resources::Load<Sprite>("Sprites/marker");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "marker");
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->texture()->GetPixel32(0, 1), Color32(255, 0, 0, 255)) << "top row, rows kept from the bottom";
    {
        LogCapture log;
        EXPECT_EQ(Resources::Load<Sprite>("Sprites/broken"), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>("Sprites/missing"), nullptr);
        EXPECT_TRUE(log.contains("broken", LogLevel::Warning));
    }
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform(), "Marker", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    // The rectangle is stretched over the canvas, where a size delta of 4 x 2 would give 1284 x
    // 722; the native size must come out as 4 x 2 regardless of the anchors.
    image->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), Vector2(4, 2));
    Resources::ResetRoot();
}

}  // namespace

namespace {

// A burst of particles on a panel: drawn by the UI between the panel behind it and the button in front,
// moving with the panel's units (the canvas scale), and never by the 3D pass.
TEST(UiModuleTest, UiParticleSystemsDrawInCanvasOrderInTheirPanelsUnits) {
    Engine engine;
    Canvas* canvas = MakeCanvas(1920, 1080, {1280, 720}, 1.0f);  // 1.5 pixels per canvas unit
    RectTransform* back = MakeRect(canvas->transform(), "Back", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    RectTransform* burst = MakeRect(canvas->transform(), "Burst", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* particles = burst->gameObject()->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->emissionRate = 0;
    particles->startSize = 20;
    particles->startSpeed = 0;
    particles->shapeRadius = 0;
    particles->startColor = Color(1, 0, 0, 1);
    particles->fadeOut = false;
    RectTransform* front = MakeRect(canvas->transform(), "Front", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    front->gameObject()->AddComponent<Image>()->SetColor(Color(0, 1, 0, 1));
    particles->Emit(3);
    EXPECT_TRUE(particles->onCanvas());
    Bounds bounds;
    EXPECT_FALSE(particles->GetWorldBounds(bounds)) << "the 3D pass must not draw UI particles";

    UiMesh mesh;
    UiModule::BuildScreen(mesh, 1920, 1080);
    // Blue panel, then red particles, then the green button: the order of the canvas.
    std::vector<int> order;  // 0 blue, 1 red, 2 green, per vertex
    for (const UiVertex& v : mesh.vertices) order.push_back(v.color.b == 255 ? 0 : v.color.r == 255 ? 1 : 2);
    ASSERT_EQ(order.size(), 4u + 12u + 4u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Each particle is a square of 20 canvas units (30 pixels) at the screen's centre.
    const UiVertex* p = &mesh.vertices[4];
    float w = 0, h = 0;
    for (int i = 0; i < 4; ++i) {
        w = std::max(w, std::fabs(p[i].position.x - p[0].position.x));
        h = std::max(h, std::fabs(p[i].position.y - p[0].position.y));
        EXPECT_NEAR(p[i].position.x, 960, 15.5f);
        EXPECT_NEAR(p[i].position.y, 540, 15.5f);
    }
    EXPECT_NEAR(w, 30, 0.5f);
    EXPECT_NEAR(h, 30, 0.5f);
}

}  // namespace
