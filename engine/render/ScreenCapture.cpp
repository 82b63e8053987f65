/*
 * Takes pictures of the game view, either at once into a texture or queued and written as PNG
 * files when ProcessPending runs. A queued request at multiplier 1 reads back the screen as
 * already drawn; a larger one renders the cameras again into a bigger off-screen target. Both
 * paths switch the active render texture for the read and then put the previous one back.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
struct Request {
    std::string path;
    int multiplier;
};
bool g_lastOk = false;

std::vector<Request>& pending() {
    static std::vector<Request> p;
    return p;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path, int sizeMultiplier) {
    pending().push_back({path, std::max(1, sizeMultiplier)});
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture(int sizeMultiplier) {
    int m = std::max(1, sizeMultiplier);
    auto target = std::make_shared<RenderTexture>(Screen::width() * m, Screen::height() * m, 24);
    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depth draws first, so higher cameras land on top; the stable sort keeps the listed
    // order for equal depths. Cameras with their own target texture are not part of the screen and
    // are skipped below.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    for (Camera* c : cameras)
        if (!c->targetTexture()) RenderModule::RenderCameraNow(*c, target.get());
    // Overlays go in after the cameras so that they cover the scene.
    RenderModule::DrawScreenOverlays(target.get());
    auto tex = std::make_shared<Texture2D>(target->width(), target->height(), TextureFormat::RGB24);
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target.get());
    tex->ReadPixels(Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0, 0);
    RenderTexture::SetActive(previous);
    tex->Apply();
    return tex;
}

bool ScreenCapture::lastCaptureSucceeded() { return g_lastOk; }

void ScreenCapture::ProcessPending() {
    if (pending().empty()) return;
    // The queue is emptied before any work, so a request added during the loop waits for the next
    // call.
    auto requests = std::move(pending());
    pending().clear();
    for (auto& r : requests) {
        std::shared_ptr<Texture2D> tex;
        if (r.multiplier == 1) {
            tex = std::make_shared<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGB24);
            RenderTexture* previous = RenderTexture::active();
            // Null selects the screen as the source for ReadPixels.
            RenderTexture::SetActive(nullptr);
            tex->ReadPixels(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0, 0);
            RenderTexture::SetActive(previous);
        } else {
            tex = CaptureScreenshotAsTexture(r.multiplier);
        }
        try {
            Png::WriteFile(r.path, tex->width(), tex->height(), 3, tex->GetRawTopDown());
            g_lastOk = true;
        } catch (const std::exception& e) {
            // A failed write is logged and the remaining requests still run; the flag reflects the
            // last one.
            g_lastOk = false;
            Log::Error("Screenshot '" + r.path + "' couldn't be written: " + e.what());
        }
    }
}

}  // namespace engine
