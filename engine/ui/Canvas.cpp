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
    rt->SetLayoutRoot(true);
    Vector2 size(w / scaleFactor_, h / scaleFactor_);
    bool same = rt->sizeDelta() == size && rt->anchorMin() == Vector2::zero && rt->anchorMax() == Vector2::zero &&
                rt->pivot() == Vector2(0.5f, 0.5f);
    if (!same) rt->Set(Vector2::zero, Vector2::zero, Vector2::zero, size, Vector2(0.5f, 0.5f));
    // World space of a canvas is its target's pixels, wherever the canvas sits: under a camera that moves, or
    // inside another canvas, the root's local pose undoes what lies above it. Uniform scales keep that exact,
    // so a canvas scales its depth too.
    Vector3 pos(w * 0.5f, h * 0.5f, 0);
    Quaternion rot(0, 0, 0, 1);
    Vector3 scale(scaleFactor_, scaleFactor_, scaleFactor_);
    if (Transform* parent = rt->parent()) {
        pos = parent->InverseTransformPoint(pos);
        rot = Quaternion::Inverse(parent->rotation());
        Vector3 ps = parent->lossyScale();
        auto undo = [](float s, float by) { return by != 0 ? s / by : s; };
        scale = Vector3(undo(scale.x, ps.x), undo(scale.y, ps.y), undo(scale.z, ps.z));
    }
    if (rt->localPosition() != pos) rt->SetLocalPosition(pos);
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->localRotation() != rot) rt->SetLocalRotation(rot);
}

bool Canvas::boundToCamera() const { return renderMode == RenderMode::ScreenSpaceCamera && worldCamera.get() != nullptr; }

bool Canvas::IsOwnRoot(const Transform* t) {
    const Canvas* c = t != nullptr ? t->GetComponent<Canvas>() : nullptr;
    return c != nullptr && c->enabled() && c->boundToCamera();
}

bool Canvas::drawnOnScreen() const {
    if (!boundToCamera()) return true;
    const Camera* camera = worldCamera.get();
    return camera->isActiveAndEnabled() && !camera->targetTexture();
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
        // A canvas bound to its own camera is drawn by that camera, wherever it sits.
        bool nested = false;
        if (!c->boundToCamera())
            for (Transform* p = c->transform()->parent(); p != nullptr && !nested; p = p->parent())
                nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
