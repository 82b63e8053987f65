// A canvas bound to a camera: laid out for the camera's picture by the scaler's rules, drawn into it wherever the
// canvas sits (inside another canvas, under a camera that moves), and kept off the screen.
#include <memory>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"
#include "support/GlPicture.h"

using namespace engine;
using namespace uitest;

namespace {

struct Scene {
    Canvas* menu = nullptr;
    Camera* camera = nullptr;
    Canvas* picture = nullptr;
    Image* mark = nullptr;
};

// The way the garage authors its snapshot rig: a screen canvas whose panel holds a camera turned and moved in
// the world, and the camera's own canvas (800 × 400 reference) with a red mark of 200 × 100 in the middle of
// its right half.
Scene MakeScene() {
    Scene s;
    s.menu = MakeCanvas(1280, 720, {1920, 1080}, 1.0f);
    RectTransform* panel = MakeRect(s.menu->transform(), "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    MakeRect(panel, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>()->SetColor(
        Color(0, 1, 0, 1));
    GameObject* cameraGo = GameObject::Create("Camera", panel);
    cameraGo->transform()->SetPosition({40, 3, -25});
    cameraGo->transform()->SetRotation(Quaternion::Euler(10, 35, 0));
    s.camera = cameraGo->AddComponent<Camera>();
    s.camera->SetClearFlags(CameraClearFlags::SolidColor);
    s.camera->SetBackgroundColor(Color(0, 0, 1, 1));
    s.camera->SetEnabled(false);
    GameObject* shareGo = GameObject::Create("ShareMenu", cameraGo->transform());
    shareGo->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
    s.picture = shareGo->AddComponent<Canvas>();
    s.picture->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    s.picture->worldCamera = s.camera;
    auto* scaler = shareGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 400};
    RectTransform* half = MakeRect(shareGo->transform(), "Right", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    s.mark = MakeRect(half, "Mark", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100})->gameObject()->AddComponent<Image>();
    s.mark->SetColor(Color(1, 0, 0, 1));
    return s;
}

bool MeshHasRed(const UiMesh& mesh) {
    for (const UiVertex& v : mesh.vertices)
        if (v.color.r == 255 && v.color.g == 0 && v.color.b == 0) return true;
    return false;
}

TEST(CameraCanvasTest, ANestedCanvasIsLaidOutInItsCamerasPicturePixelsAndKeptOffTheScreen) {
    Engine engine;
    Scene s = MakeScene();
    UiModule ui;

    // One of the roots, though it sits inside the menu; not part of the menu's drawing.
    bool listed = false;
    for (Canvas* c : Canvas::ActiveRootCanvases()) listed = listed || c == s.picture;
    EXPECT_TRUE(listed);
    UiMesh screen;
    UiModule::BuildScreen(screen, 1280, 720);
    EXPECT_FALSE(MeshHasRed(screen)) << "the camera's canvas reached the screen";
    EXPECT_TRUE(EventSystem::RaycastAll({640, 360}).size() == 1u) << "only the backdrop takes the pointer";

    // At a 400 × 200 picture the mark is 100 × 50 pixels in the middle of the right half, wherever the camera is.
    auto target = std::make_shared<RenderTexture>(400, 200, 16);
    ui.RenderCanvasesOf(*s.camera, target.get());
    ExpectRect(s.mark->rectTransform()->worldRect(), 250, 75, 100, 50, 1e-2f);
    s.camera->transform()->SetPosition({-300, 40, 900});
    ui.RenderCanvasesOf(*s.camera, target.get());
    ExpectRect(s.mark->rectTransform()->worldRect(), 250, 75, 100, 50, 1e-2f);
    UiMesh picture;
    CanvasBatcher::Build(*s.picture, picture);
    EXPECT_TRUE(MeshHasRed(picture));
}

TEST(CameraCanvasTest, RenderingTheCameraIntoAPictureDrawsItsCanvasOverItsView) {
    Engine engine;
    gl_picture::GlPicture gl(engine, 160, 90);
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.error();
    Scene s = MakeScene();
    auto target = std::make_shared<RenderTexture>(400, 200, 16);
    s.camera->SetTargetTexture(target);
    s.camera->Render();
    s.camera->SetTargetTexture(nullptr);
    Texture2D picture(400, 200, TextureFormat::RGB24, false);
    RenderTexture::SetActive(target.get());
    picture.ReadPixels(Rect(0, 0, 400, 200), 0, 0);
    RenderTexture::SetActive(nullptr);
    engine::PngImage img = gl_picture::ImageOf(picture);
    struct Probe {
        int x, y;  // from the top
        Color32 expected;
    };
    const Probe probes[] = {{300, 100, Color32(255, 0, 0)}, {255, 78, Color32(255, 0, 0)}, {345, 122, Color32(255, 0, 0)},
                            {245, 100, Color32(0, 0, 255)}, {300, 70, Color32(0, 0, 255)}, {100, 100, Color32(0, 0, 255)}};
    for (const Probe& p : probes) {
        Color32 c = gl_picture::At(img, p.x, p.y);
        EXPECT_EQ(c, p.expected) << "at " << p.x << "," << p.y;
    }
}

}  // namespace
