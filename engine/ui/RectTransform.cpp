/*
 * Derives each rectangle from its anchors, pivot and size delta and from the parent's rectangle.
 * Rectangles are not stored; only the pivot's local position is written. Setters go through
 * changed and ApplyLayout, which place the node and its active subtree downwards, while
 * world-space reads go through ensureLayout, which first places the ancestors from the top.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RectTransform::SetAnchorMin(const Vector2& v) {
    anchorMin_ = v;
    changed();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = v;
    changed();
}
void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = v;
    changed();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    changed();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = v;
    changed();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one. With pivot 0.5, size delta 100 and
// position 0, the offset is -50; setting -30 gives size 80 and position 10, and the other offset
// stays 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 delta = v - offsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += Vector2::Scale(delta, Vector2::one - pivot_);
    changed();
}

// The mirror case: the position moves by the pivot's share of the growth, which keeps offsetMin as
// it was.
void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 delta = v - offsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += Vector2::Scale(delta, pivot_);
    changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p != nullptr ? p->rect().size()[i] : 0.0f;
    // The anchors already span part of the parent: in a width of 800 with anchors 0.25 and 0.75, a
    // size of 500 needs a delta of 100.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    changed();
}

// Assigns all five values before the single layout pass, so no half-updated state is laid out.
void RectTransform::Set(const Vector2& aMin, const Vector2& aMax, const Vector2& pos, const Vector2& size,
                        const Vector2& pivot) {
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    anchoredPosition_ = pos;
    sizeDelta_ = size;
    pivot_ = pivot;
    changed();
}

void RectTransform::Stretch() { Set(Vector2::zero, Vector2::one, Vector2::zero, Vector2::zero, pivot_); }

RectTransform* RectTransform::parentRect() const { return layoutRoot_ ? nullptr : Of(parent()); }

Rect RectTransform::rectIn(const Rect* parent) const {
    Vector2 size = sizeDelta_;
    if (parent != nullptr) size += Vector2::Scale(parent->size(), anchorMax_ - anchorMin_);
    // Local space has the pivot at the origin: 200 by 100 with pivot (0.5, 0) starts at (-100, 0).
    return Rect(-Vector2::Scale(size, pivot_), size);
}

Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    if (p == nullptr) return rectIn(nullptr);
    Rect pr = p->rect();
    return rectIn(&pr);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Must come before the matrix is read, since it may move this node and its ancestors; hence
    // the const_cast.
    Rect r = const_cast<RectTransform*>(this)->ensureLayout();
    const Matrix4x4& m = localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0));
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
    Rect r = const_cast<RectTransform*>(this)->ensureLayout();
    // Testing in local space keeps a rotated rectangle exact, where worldRect would give only its
    // bounds.
    Vector3 local = worldToLocalMatrix().MultiplyPoint3x4(Vector3(point.x, point.y, 0));
    // Inclusive on all edges so that a click on the border of a full-screen overlay still lands on it.
    return std::isfinite(local.x) && local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() &&
           local.y <= r.yMax();
}

void RectTransform::placeIn(const Rect& pr) {
    // The pivot's reference point lies between the anchors as the pivot lies in the rect.
    Vector2 reference = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    // The parent's rectangle is in its own local space, so this is a local position. With a parent
    // from -400 to 400, a reference of 0.5 and an anchored position of 10, the pivot lands at 10.
    Vector2 pos = pr.min() + Vector2::Scale(pr.size(), reference) + anchoredPosition_;
    Vector3 lp = localPosition();
    if (lp.x != pos.x || lp.y != pos.y) SetLocalPosition(Vector3(pos.x, pos.y, lp.z));
}

void RectTransform::layoutTree(const Rect* parent) {
    if (parent != nullptr) placeIn(*parent);  // a root is placed by its canvas
    // Counts every visit, even when nothing moved.
    ++layoutVersion_;
    // Handed down so that a pass over the tree costs one rectangle per node, not one per ancestor. Switched-off
    // subtrees (most of a race's menus) wait until they are switched on.
    Rect own = rectIn(parent);
    for (Transform* c : children())
        if (c->isRect() && c->gameObject()->activeSelf()) static_cast<RectTransform*>(c)->layoutTree(&own);
}

void RectTransform::ApplyLayout() {
    RectTransform* p = parentRect();
    if (p == nullptr) return layoutTree(nullptr);
    // Sizes do not depend on placement, so the parent's rectangle is right even if its ancestors
    // have yet to be placed.
    Rect pr = p->rect();
    layoutTree(&pr);
}

// Touches only the chain up to the layout root: siblings and children are not placed, and
// layoutVersion_ stays the same.
Rect RectTransform::ensureLayout() {
    RectTransform* p = parentRect();
    if (p == nullptr) return rectIn(nullptr);
    Rect pr = p->ensureLayout();
    placeIn(pr);
    return rectIn(&pr);
}

void RectTransform::EnsureLayout() { ensureLayout(); }

void RectTransform::changed() { ApplyLayout(); }

void RectTransform::switchedOn() { ApplyLayout(); }

}  // namespace engine
