/*
 * Scrolls by moving the content rectangle itself; no scroll position is stored, so the normalised
 * position is worked out afresh from where the content's corners lie in the viewport's local
 * space. Drags, the wheel and the glide in LateUpdate share one sequence: move the content, ask
 * clampOffset how far it overshot, move it back, then invoke onValueChanged. Setting a normalised
 * position goes straight to the clamped target instead. OnDrag builds up velocity_, and LateUpdate
 * spends it once dragging_ is false.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::resolvedViewport() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(transform());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = resolvedViewport();
    return v != nullptr ? v->rect() : Rect();
}

// The corners pass through world space, so scale and rotation between content and viewport are
// accounted for; rotated content yields the axis-aligned box around it.
Rect ScrollRect::contentBounds() const {
    RectTransform* v = resolvedViewport();
    RectTransform* c = content.get();
    if (v == nullptr || c == nullptr) return Rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->worldToLocalMatrix();
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The point is taken as a world position at z 0; without a viewport it comes back unchanged.
Vector2 ScrollRect::toViewport(const Vector2& p) const {
    RectTransform* v = resolvedViewport();
    if (v == nullptr) return p;
    Vector3 l = v->worldToLocalMatrix().MultiplyPoint3x4(Vector3(p.x, p.y, 0));
    return Vector2(l.x, l.y);
}

float ScrollRect::axisPosition(int axis) const {
    Rect view = viewBounds(), c = contentBounds();
    float range = c.size()[axis] - view.size()[axis];
    // Content that fits leaves no range to divide by, so the answer is one end or the other: 1
    // when it starts below or left of the viewport's edge, otherwise 0.
    if (range <= 1e-4f) return view.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
    // Content 300 long in a view of 100 has a range of 200; a content minimum 50 below the view's
    // reads as 0.25.
    return (view.min()[axis] - c.min()[axis]) / range;
}

Vector2 ScrollRect::normalizedPosition() const { return {axisPosition(0), axisPosition(1)}; }
float ScrollRect::horizontalNormalizedPosition() const { return axisPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return axisPosition(1); }

// Inverse of axisPosition. It does not look at horizontal or vertical, so code can move an axis
// the user cannot.
void ScrollRect::setAxis(int axis, float v) {
    if (std::isnan(v) || content.get() == nullptr) return;
    v = std::clamp(v, 0.0f, 1.0f);
    Rect view = viewBounds(), c = contentBounds();
    float range = c.size()[axis] - view.size()[axis];
    if (range <= 1e-4f) return;  // content fits: nothing to scroll
    float wantedMin = view.min()[axis] - v * range;
    Vector2 delta;
    delta[axis] = wantedMin - c.min()[axis];
    // Already in place: no move and no event.
    if (std::fabs(delta[axis]) < 1e-5f) return;
    moveContent(delta);
    onValueChanged.Invoke(normalizedPosition());
}

// Each axis that moves raises its own event, so the event for x still reports the old y.
void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    setAxis(0, v.x);
    setAxis(1, v.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { setAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { setAxis(1, v); }

void ScrollRect::moveContent(const Vector2& delta) {
    RectTransform* c = content.get();
    RectTransform* v = resolvedViewport();
    if (c == nullptr || v == nullptr) return;
    // Viewport space to the content's parent space, where its anchored position lives.
    Vector3 world = v->TransformVector(Vector3(delta.x, delta.y, 0));
    Vector3 local = c->parent() != nullptr ? c->parent()->InverseTransformVector(world) : world;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
}

Vector2 ScrollRect::clampOffset() const {
    Rect view = viewBounds(), c = contentBounds();
    Vector2 offset;
    RectTransform* ct = content.get();
    Vector2 pivot = ct != nullptr ? ct->pivot() : Vector2(0.5f, 0.5f);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float cMin = c.min()[axis], cMax = c.max()[axis];
        float size = cMax - cMin, viewSize = view.size()[axis];
        if (size < viewSize) {
            // Smaller content stays where its pivot puts it inside the viewport.
            float d = viewSize - size;
            // View 0..100, content 10..50, pivot 0.5: d is 60, the widened span is -20..80, and
            // the resulting offset of 20 puts the content at 30..70.
            cMin -= d * pivot[axis];
            cMax += d * (1 - pivot[axis]);
        }
        if (cMin > view.min()[axis]) {
            offset[axis] = view.min()[axis] - cMin;
        } else if (cMax < view.max()[axis]) {
            offset[axis] = view.max()[axis] - cMax;
        }
    }
    return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    velocity_ = Vector2::zero;
    // From the press, so the content moves with the finger from where it touched down.
    dragStartPointer_ = lastPointer_ = toViewport(e.pressPosition);
    lastDragTime_ = Time::unscaledTime();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    Vector2 p = toViewport(e.position);
    Vector2 delta = p - lastPointer_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    lastPointer_ = p;
    if (delta == Vector2::zero) return;
    moveContent(delta);
    Vector2 fix = clampOffset();
    if (fix != Vector2::zero) moveContent(fix);
    float now = Time::unscaledTime(), dt = now - lastDragTime_;
    // delta + fix is the distance really covered, so pushing against an edge builds no speed.
    // Averaging with the old value smooths jitter: 10 units in 0.01 s from rest give 500 units per
    // second, not 1000. The guard avoids dividing by a near-zero interval.
    if (dt > 1e-4f) velocity_ = Vector2::Lerp(velocity_, (delta + fix) / dt, 0.5f);
    lastDragTime_ = now;
    onValueChanged.Invoke(normalizedPosition());
}

// With inertia on, velocity_ survives the release and LateUpdate carries the glide on.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = Vector2::zero;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 delta(-e.scrollDelta.x, -e.scrollDelta.y);
    // A plain wheel turns only y; a list that scrolls sideways only takes that turn as its own.
    if (!vertical && horizontal && delta.x == 0) delta.x = -delta.y;
    // Zeroing has to follow the swap above, or a sideways list would lose the turn. There, one
    // notch down (scrollDelta.y of -1) at a sensitivity of 60 moves the content 60 units left.
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    delta *= scrollSensitivity;
    if (delta == Vector2::zero || content.get() == nullptr) return;
    // Ends a running glide, which would otherwise add to the wheel step.
    velocity_ = Vector2::zero;
    moveContent(delta);
    if (Vector2 fix = clampOffset(); fix != Vector2::zero) moveContent(fix);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
    if (dragging_ || content.get() == nullptr) return;
    float dt = Time::unscaledDeltaTime();
    // Less than one unit per second counts as rest, which also keeps onValueChanged quiet while
    // nothing moves.
    if (velocity_.sqrMagnitude() < 1.0f || dt <= 0) {
        velocity_ = Vector2::zero;
        return;
    }
    // The power makes the decay independent of frame rate: at 0.135, half a second keeps about
    // 0.37 of the speed, however many frames it took.
    velocity_ *= std::pow(decelerationRate, dt);
    Vector2 delta = velocity_ * dt;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    moveContent(delta);
    Vector2 fix = clampOffset();
    if (fix != Vector2::zero) {
        moveContent(fix);
        // Only the axis that hit an edge stops; the other keeps gliding.
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
    }
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
