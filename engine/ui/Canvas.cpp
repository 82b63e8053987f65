/*
 * Keeps a process-wide list of enabled canvases and fits a canvas's root rectangle to a pixel
 * target. OnEnable and OnDisable maintain the list, and ActiveRootCanvases filters and sorts it on
 * each call. UpdateForScreen turns the target size into a scale factor that the root carries as
 * local scale, so children lay out in canvas units yet land on screen pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/CanvasScaler.h"

namespace engine {

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::UpdateForScreen(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler != nullptr ? scaler->ComputeScaleFactor(w, h) : 1.0f;
    pixelSize_ = Vector2(w, h);
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    // At 1600x1200 with factor 2 the rectangle is 800x600 units, centred at (800, 600) and scaled
    // by 2, so it spans exactly the target.
    Vector2 size(w / scaleFactor_, h / scaleFactor_);
    bool same = rt->sizeDelta() == size && rt->anchorMin() == Vector2::zero && rt->anchorMax() == Vector2::zero &&
                rt->pivot() == Vector2(0.5f, 0.5f);
    if (!same) rt->Set(Vector2::zero, Vector2::zero, Vector2::zero, size, Vector2(0.5f, 0.5f));
    Vector3 pos(w * 0.5f, h * 0.5f, 0);
    if (rt->localPosition() != pos) rt->SetLocalPosition(pos);
    Vector3 scale(scaleFactor_, scaleFactor_, 1);
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->localRotation() != Quaternion(0, 0, 0, 1)) rt->SetLocalRotation(Quaternion(0, 0, 0, 1));
}

void Canvas::OnEnable() {
    // Membership, not a flag: a clone copies its original's fields.
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(registry(), this);
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : registry()) {
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        bool nested = false;
        // The ancestor canvas's enabled state is not checked here.
        for (Transform* p = c->transform()->parent(); p != nullptr && !nested; p = p->parent())
            nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their registration order; enabling one
    // again moves it to the end.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
