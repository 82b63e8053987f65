#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/BusyIndicator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiContent.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

UiModule::UiModule(std::unique_ptr<UiRenderer> renderer) : renderer_(std::move(renderer)) {
    UiContent::Register();
    events_.source = &UiModule::readInput;
    // A camera that renders into a picture takes the canvases bound to it along; the screen's are drawn in
    // Render, after every camera.
    overlay_ = RenderModule::AddOverlay([this](Camera* camera, RenderTexture* target, const Rect&) {
        if (camera != nullptr && target != nullptr) RenderCanvasesOf(*camera, target);
    });
}

UiModule::~UiModule() { RenderModule::RemoveOverlay(overlay_); }

std::vector<PointerSample> UiModule::readInput() {
    std::vector<PointerSample> out;
    for (const Touch& t : Input::touches()) {
        PointerPhase phase = PointerPhase::Stationary;
        switch (t.phase) {
            case TouchPhase::Began: phase = PointerPhase::Began; break;
            case TouchPhase::Moved: phase = PointerPhase::Moved; break;
            case TouchPhase::Stationary: phase = PointerPhase::Stationary; break;
            case TouchPhase::Ended: phase = PointerPhase::Ended; break;
            case TouchPhase::Canceled: phase = PointerPhase::Canceled; break;
        }
        out.push_back({t.fingerId, t.position, phase});
    }
    if (!Input::simulateMouseWithTouches()) {
        Vector3 m = Input::mousePosition();
        Vector2 p(m.x, m.y);
        if (Input::GetMouseButtonDown(0)) out.push_back({0, p, PointerPhase::Began});
        else if (Input::GetMouseButtonUp(0)) out.push_back({0, p, PointerPhase::Ended});
        else if (Input::GetMouseButton(0)) out.push_back({0, p, PointerPhase::Moved});
    }
    // The wheel goes to whatever is under the mouse, pressed or not (the mouse is finger 0 either way).
    if (Vector2 wheel = Input::mouseScrollDelta(); wheel != Vector2::zero) {
        Vector3 m = Input::mousePosition();
        auto pressed = std::find_if(out.begin(), out.end(), [](const PointerSample& s) { return s.id == 0; });
        if (pressed != out.end()) pressed->scroll = wheel;
        else out.push_back({0, Vector2(m.x, m.y), PointerPhase::Stationary, wheel});
    }
    return out;
}

void UiModule::BeginFrame() {
    // The platform's busy indicator is modal: while it turns, taps reach nothing.
    if (BusyIndicator::isShowing()) return;
    events_.Poll();
}

void UiModule::LayoutCanvas(Canvas& canvas, int width, int height) {
    // The order matters: the root takes its size first, anchors are resolved against it, and
    // layout groups then arrange children within the resulting rectangles.
    canvas.UpdateForScreen(width, height);
    if (RectTransform* rt = canvas.rectTransform()) {
        // Content writes fields without going through the setters: place everything once per frame.
        rt->ApplyLayout();
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
}

void UiModule::BuildScreen(UiMesh& mesh, int width, int height) {
    for (Selectable* s : Selectable::allSelectables()) s->UpdateTint();
    for (Canvas* c : Canvas::ActiveRootCanvases()) {
        if (!c->drawnOnScreen()) continue;  // drawn when its camera renders
        LayoutCanvas(*c, width, height);
        CanvasBatcher::Build(*c, mesh);
    }
    if (BusyIndicator::isShowing())
        BusyIndicator::Build(mesh, static_cast<float>(width), static_cast<float>(height), Time::unscaledTime());
}

void UiModule::Render() {
    mesh_.Clear();
    int w = Screen::width(), h = Screen::height();
    if (!renderer_) {
        // Headless: rectangles and layouts stay current for hit tests and game code; nothing is drawn.
        for (Canvas* c : Canvas::ActiveRootCanvases())
            if (c->drawnOnScreen()) LayoutCanvas(*c, w, h);
        return;
    }
    BuildScreen(mesh_, w, h);
    if (!mesh_.empty()) renderer_->Draw(mesh_, nullptr, w, h);
}

void UiModule::RenderCanvasesOf(const Camera& camera, RenderTexture* target) {
    if (target == nullptr) target = camera.targetTexture().get();
    if (target == nullptr) return;
    UiMesh mesh;
    for (Canvas* c : Canvas::ActiveRootCanvases()) {
        if (!c->boundToCamera() || c->worldCamera.get() != &camera) continue;
        LayoutCanvas(*c, target->width(), target->height());
        CanvasBatcher::Build(*c, mesh);
    }
    if (renderer_ && !mesh.empty()) renderer_->Draw(mesh, target, target->width(), target->height());
}

}  // namespace engine
