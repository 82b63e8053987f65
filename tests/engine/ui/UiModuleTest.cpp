/*
 * Runs the UI as an engine module, from scripted mouse input to a button click, and loads sprites
 * through Resources from a fixture folder. The first test registers input and UI with the engine
 * and lets frames carry the press and release. The second needs a UiModule to exist before it
 * loads, and puts the content root back when it is done.
 */
#include <string>

#include "UiTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using namespace uitest;

namespace {

// Frames through the engine: the mouse (finger 0 of engine input) clicks a button laid out for the screen.
TEST(UiModuleTest, TheMouseClicksThroughTheFrameLoop) {
    Engine engine;
    ScriptedInput input;
    UiModule ui;
    engine.AddModule(&input);
    engine.AddModule(&ui);
    Canvas* canvas = MakeCanvas();
    // Anchored to the middle of the bottom edge, the button spans x 540 to 740 and y 20 to 100, so
    // (640, 70) hits it and (640, 300) does not.
    RectTransform* rt = MakeRect(canvas->transform(), "Play", {0.5f, 0}, {0.5f, 0}, {0, 60}, {200, 80});
    rt->gameObject()->AddComponent<Image>();
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    input.MoveMouse({640, 70});
    input.PressMouse();
    // Press and release each get their own frame, so the module sees them one after the other.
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
    // The modules are locals declared after the engine and are destroyed before it, so they are
    // taken out while they still exist.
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
