/*
 * Renders snapshots through a real OpenGL context and checks their pixels: which camera was used,
 * the picture size, the row order in the written file, and that the player's screen stays
 * untouched. A test builds a rig of cameras, activates the controller, and runs frames until the
 * complete event hands over the picture. Coordinates differ by source: texture pixels count rows
 * from the bottom, pixels of PNG images from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SnapshotTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/snapshots/PaparazzoController.h"
#include "services/snapshots/ScreenshotData.h"
#include "services/snapshots/ShareScreenShot.h"
#include "support/GlPicture.h"
#include "tests/services/ServicesTestSupport.h"

using namespace engine;
using namespace snapshots_test;
using velmora::PaparazzoController;
using velmora::ScreenshotData;

namespace {

// A hidden window for its GL context; skipped where there is no display.
class PaparazzoCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is much smaller than the 800 × 400 picture, so a snapshot that took its size
        // from the window would be noticed.
        gl_ = std::make_unique<gl_picture::GlPicture>(engine_, 160, 120);
        // Skipping here keeps the test body from running, but TearDown is still called.
        if (!gl_->ok()) GTEST_SKIP() << "no OpenGL context: " << gl_->error();
    }
    // Released before the fixture's members go, because the window object was given the engine and
    // must not outlive it.
    void TearDown() override { gl_.reset(); }

    // Two orthographic cameras 8 units high (50 pixels a unit at 800 × 400, 16 units wide): camera 0 at the
    // origin sees red on the left and green on the right on grey; camera 1, 100 units up, sees one blue cube
    // in the middle on black.
    Rig colouredCubes() {
        Rig rig = makeRig(2);
        Camera* a = rig.cameras[0];
        a->SetOrthographic(true);
        a->SetOrthographicSize(4);
        a->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f));
        Camera* b = rig.cameras[1];
        b->SetOrthographic(true);
        b->SetOrthographicSize(4);
        b->SetBackgroundColor(Color::black);
        // Each camera sees only 8 units of height, so at this distance neither can catch the
        // other's cubes.
        b->transform()->SetPosition({0, 100, 0});
        // At 50 pixels a unit with the centre at x = 400, a cube at -4 is centred on pixel 200 and
        // one at 4 on pixel 600. Each is 2 units wide and covers 100 pixels, which leaves the
        // probes well inside the edges.
        makeCube("Red", {-4, 0, 10}, Color::red, 2);
        makeCube("Green", {4, 0, 10}, Color::green, 2);
        makeCube("Blue", {0, 100, 10}, Color::blue, 2);
        return rig;
    }

    // Takes one snapshot and returns it; `camera` tells which camera was picked.
    std::shared_ptr<ScreenshotData> snapshot(Rig& rig, int& camera) {
        std::shared_ptr<ScreenshotData> got;
        // The listener writes to a local variable through a reference, so it is removed again
        // before this method returns.
        int id = rig.controller->onCompleteEvent.Add([&](std::shared_ptr<ScreenshotData> d) { got = d; });
        rig.controller->activate("caption", "text", false);
        // Has to be read right after activate(). Once the picture is taken no camera of the rig is
        // active, and this test would then give 1 whichever was picked.
        camera = rig.cameras[0]->gameObject()->activeSelf() ? 0 : 1;
        // Stops after 40 frames at most; the result is null if the event has not come by then.
        for (int i = 0; i < 40 && !got; ++i) engine_.Tick(1.0f / 60);
        rig.controller->onCompleteEvent.Remove(id);
        return got;
    }

    Engine engine_;
    std::unique_ptr<gl_picture::GlPicture> gl_;
};

TEST_F(PaparazzoCaptureTest, EachCameraOfTheRigGivesItsOwnPictureAtFullSize) {
    Rig rig = colouredCubes();
    struct Probe {
        int x, y;  // from the bottom, as Texture2D counts
        Color32 expected;
    };
    // The first index is the camera. The grey value 51 is the background of 0.2 times 255.
    const Probe seenByCamera[2][3] = {
        {{200, 200, Color32(255, 0, 0)}, {600, 200, Color32(0, 255, 0)}, {400, 200, Color32(51, 51, 51)}},
        {{400, 200, Color32(0, 0, 255)}, {200, 200, Color32(0, 0, 0)}, {600, 380, Color32(0, 0, 0)}},
    };
    bool seen[2] = {false, false};
    // A fixed seed makes the sequence of picks repeatable. The loop goes on until both cameras
    // have had a turn, with 20 snapshots as the limit.
    Random::InitState(3);
    for (int attempt = 0; attempt < 20 && !(seen[0] && seen[1]); ++attempt) {
        int cam = -1;
        auto data = snapshot(rig, cam);
        ASSERT_NE(data, nullptr);
        const auto& tex = *data->texture();
        ASSERT_EQ(tex.width(), 800);
        ASSERT_EQ(tex.height(), 400);
        for (const Probe& p : seenByCamera[cam]) {
            Color32 c = tex.GetPixel32(p.x, p.y);
            EXPECT_NEAR(c.r, p.expected.r, 2) << "camera " << cam << " at " << p.x << "," << p.y;
            EXPECT_NEAR(c.g, p.expected.g, 2) << "camera " << cam << " at " << p.x << "," << p.y;
            EXPECT_NEAR(c.b, p.expected.b, 2) << "camera " << cam << " at " << p.x << "," << p.y;
        }
        seen[cam] = true;
        // Checked after every snapshot, because a camera left on would go on drawing in the frames
        // that follow.
        EXPECT_EQ(activeCameras(rig), 0);
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both cameras were picked";
}

TEST_F(PaparazzoCaptureTest, TheSharedFileHoldsThePictureTopRowFirst) {
    services_test::TempDataDir dir;
    Rig rig = makeRig(1);
    Camera* cam = rig.cameras[0];
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(4);
    cam->SetBackgroundColor(Color::black);
    makeCube("Top", {0, 3, 10}, Color::red, 2);  // the top quarter of the picture, in the middle
    int which = -1;
    auto data = snapshot(rig, which);
    ASSERT_NE(data, nullptr);
    std::string path = velmora::ShareScreenShot::Write(*data->texture());
    ASSERT_FALSE(path.empty());
    PngImage img = Png::ReadFile(path);
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 400);
    // Reads only the red byte of a pixel; there are three bytes a pixel and rows follow each other
    // without gaps. For (400, 50) the index is (50 × 800 + 400) × 3 = 121200.
    auto at = [&](int x, int yFromTop) { return img.pixels[(static_cast<size_t>(yFromTop) * img.width + x) * 3]; };
    // The cube spans heights 2 to 4, which are rows 0 to 100 from the top, so row 50 is in its
    // middle. In a file written upside down the red would be at row 350 instead.
    EXPECT_GT(at(400, 50), 250) << "red near the top of the file";
    EXPECT_LT(at(400, 350), 5) << "black near the bottom";
}

// The canvas bound to the chosen camera is in the picture; the camera itself never covers the player's view,
// neither while the picture is pending nor after it.
TEST_F(PaparazzoCaptureTest, ThePictureHoldsTheCamerasCanvasAndTheScreenKeepsTheMainView) {
    services_test::TempDataDir dir;
    auto* mainCamera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    mainCamera->SetClearFlags(CameraClearFlags::SolidColor);
    mainCamera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f));
    Rig rig = makeRig(1);
    // Makes a mistake visible: if this camera drew to the screen, its black background would cover
    // the grey of the main view.
    rig.cameras[0]->SetDepth(10);
    rig.cameras[0]->SetBackgroundColor(Color::black);
    auto* menu = GameObject::Create("ShareMenu", rig.cameras[0]->transform());
    menu->AddComponent<RectTransform>();
    auto* canvas = menu->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = rig.cameras[0];
    auto* bar = GameObject::Create("Bar", menu->transform())->AddComponent<RectTransform>();
    bar->Set({0, 0}, {1, 0}, {0, 30}, {0, 60});  // along the bottom, 60 pixels high
    bar->gameObject()->AddComponent<Image>()->SetColor(Color::red);

    std::shared_ptr<ScreenshotData> got;
    rig.controller->onCompleteEvent.Add([&](std::shared_ptr<ScreenshotData> d) { got = d; });
    rig.controller->activate("caption", "text", false);
    const std::string screen = dir.path() + "/screen.png";
    // Requested while the snapshot is still pending, so the frame run next produces the screen
    // image at the moment when the rig's camera could get in the way.
    ScreenCapture::CaptureScreenshot(screen);
    engine_.Tick(1.0f / 60);
    PngImage shown = Png::ReadFile(screen);
    ASSERT_GT(shown.width, 0);
    EXPECT_EQ(gl_picture::PixelsOtherThan(shown, {0, 0, shown.width, shown.height}, Color32(51, 51, 51), 2), 0)
        << "the snapshot camera or its canvas drew on the screen";
    for (int i = 0; i < 40 && !got; ++i) engine_.Tick(1.0f / 60);
    ASSERT_NE(got, nullptr);
    PngImage picture = gl_picture::ImageOf(*got->texture());
    // The bar is 60 pixels high, so it begins at row 400 - 60 = 340 from the top. The two checks
    // stop short of that boundary on both sides, so a blended edge there does not count.
    EXPECT_EQ(gl_picture::PixelsOtherThan(picture, {0, 341, 800, 400}, Color32(255, 0, 0), 2), 0) << "the bar";
    EXPECT_EQ(gl_picture::PixelsOtherThan(picture, {0, 0, 800, 339}, Color32(0, 0, 0), 2), 0) << "above the bar";
}

}  // namespace
