/*
 * Runs the RenderModule on the null backend, so the order of cameras and overlays, screenshots and
 * cloned components can be checked without a display. The fixture adds the module to an engine,
 * and each Tick then renders one frame. Overlays, cameras, lights and renderers sit in static
 * lists, which the tests query directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/Light.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/null/NullRenderBackend.h"

using namespace engine;

namespace {

// The module is built on backend_, so it is declared after it and destroyed before it. TearDown
// takes the module out of the engine while all three are still alive.
class RenderModuleTest : public ::testing::Test {
protected:
    void SetUp() override { engine_.AddModule(&module_); }
    void TearDown() override { engine_.RemoveModule(&module_); }
    Engine engine_;
    NullRenderBackend backend_;
    RenderModule module_{backend_};
};

TEST_F(RenderModuleTest, CamerasDrawInDepthOrderEachFollowedByItsOverlays) {
    // Created out of order on purpose: Hud has depth 5, World −1, and Snapshot keeps the default,
    // which falls between them.
    Camera* hud = makeCamera("Hud");
    hud->SetDepth(5);
    Camera* world = makeCamera("World");
    world->SetDepth(-1);
    Camera* snapshot = makeCamera("Snapshot");
    auto picture = std::make_shared<RenderTexture>(800, 400, 16);
    snapshot->SetTargetTexture(picture);
    std::vector<std::string> calls;
    // Runs after each camera, then once more with a null camera for the whole screen. It writes to
    // the local calls, so it must be removed before the test ends.
    int id = RenderModule::AddOverlay([&](Camera* cam, RenderTexture* target, const Rect& r) {
        calls.push_back((cam ? cam->name() : std::string("screen")) + (target ? " off-screen " : " ") +
                        std::to_string(static_cast<int>(r.width)));
    });
    engine_.Tick(1.0f / 60);
    RenderModule::RemoveOverlay(id);
    // A frame without the overlay. The list below still holds the four entries of the first frame,
    // which shows that the removal worked.
    engine_.Tick(1.0f / 60);
    const std::string w = std::to_string(Screen::width());
    EXPECT_EQ(calls, (std::vector<std::string>{"World " + w, "Snapshot off-screen 800", "Hud " + w, "screen " + w}));
    // The count is for one frame: two have run, yet it is 3 and not 6.
    EXPECT_EQ(module_.stats().cameras, 3);
}

TEST_F(RenderModuleTest, HeadlessCaptureWritesTheClearColourAndBadPathsAreLogged) {
    Camera* cam = makeCamera();
    cam->SetBackgroundColor(Color(0, 1, 0));
    std::string path = std::string(VELMORA_BINARY_DIR) + "/headless_capture.png";
    ScreenCapture::CaptureScreenshot(path);
    engine_.Tick(1.0f / 60);
    EXPECT_TRUE(ScreenCapture::lastCaptureSucceeded());
    PngImage img = Png::ReadFile(path);
    EXPECT_EQ(img.width, Screen::width());
    // The first pixel's bytes are red 0 and green 255, the clear colour.
    EXPECT_EQ(img.pixels[1], 255);
    EXPECT_EQ(img.pixels[0], 0);

    LogCapture log;
    // The folder does not exist, so the write fails inside Tick, which logs one error instead of
    // throwing. The flag, true after the first capture, has to turn false again.
    ScreenCapture::CaptureScreenshot("/nonexistent-folder/shot.png");
    engine_.Tick(1.0f / 60);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_FALSE(ScreenCapture::lastCaptureSucceeded());
    EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png", LogLevel::Error));
}

// Instantiate copies components; the copies must take part in rendering on their own.
TEST_F(RenderModuleTest, ClonesOfCamerasLightsAndRenderersWorkOnTheirOwn) {
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<Camera>();
    rig->AddComponent<Light>();
    GameObject* cube = makeCube("Cube", {0, 0, 10}, Color::white);
    cube->GetComponent<MeshFilter>()->mesh();  // the original owns its copy
    GameObject* rigClone = Object::Instantiate(rig);
    GameObject* cubeClone = Object::Instantiate(cube);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    EXPECT_EQ(Light::all().size(), 2u);
    EXPECT_EQ(Renderer::all().size(), 2u);
    // With the original gone, main() can find a light only if the clone's was registered in its
    // own right.
    Object::DestroyImmediate(rig);
    EXPECT_EQ(Light::main(), rigClone->GetComponent<Light>());

    auto original = cube->GetComponent<MeshFilter>()->sharedMesh();
    auto cloneMesh = cubeClone->GetComponent<MeshFilter>()->mesh();
    EXPECT_NE(cloneMesh, original) << "the clone edits a copy of its own";
    // Emptying the clone's mesh must leave the original's 24 vertices alone, which would fail if
    // the clone had taken over the original's copy as its own.
    cloneMesh->SetVertices({});
    EXPECT_EQ(original->vertexCount(), 24);
    engine_.Tick(1.0f / 60);
    EXPECT_TRUE(cube->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(cubeClone->GetComponent<MeshRenderer>()->isVisible()) << "an empty mesh is not seen";
}

}  // namespace
