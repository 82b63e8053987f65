/*
 * Keeps a value within a range and shows it by rewriting the anchors of the fill and the handle.
 * Code and pointer input both end in set, which clamps, rounds, updates the visuals and notifies
 * if asked.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
    min_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    set(value_, true);
    // Needed although set also updates: set returns early when the value still fits, yet its
    // fraction has changed. A value of 5 is 0.5 of 0..10 but 0.25 of 0..20.
    updateVisuals();
}

void Slider::SetValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float v) {
    if (std::isnan(v)) return;
    set(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f), true);
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    // The bounds may be reversed, and std::clamp requires them in order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->SetAnchorMin(Vector2(0, f->anchorMin().y));
        f->SetAnchorMax(Vector2(t, f->anchorMax().y));
    }
    if (RectTransform* h = handleRect.get()) {
        h->SetAnchorMin(Vector2(t, h->anchorMin().y));
        h->SetAnchorMax(Vector2(t, h->anchorMax().y));
    }
}

// Local x counts from the pivot. For a width of 200 and pivot 0.5 the left edge is -100, so a
// pointer at 50 gives 150 / 200 = 0.75.
void Slider::setFromPointer(const Vector2& p) {
    RectTransform* rt = RectTransform::Of(transform());
    if (rt == nullptr || !IsInteractable()) return;
    Vector3 local = rt->worldToLocalMatrix().MultiplyPoint3x4(Vector3(p.x, p.y, 0));
    Rect r = rt->rect();
    if (r.width <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    setFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) { setFromPointer(e.position); }

}  // namespace engine
