#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A transform laid out as a rectangle inside its parent's rectangle. Anchors are fractions of the parent's
/// rectangle; the pivot is a fraction of this one. World space of a screen canvas is screen pixels from the
/// lower left, so world corners are where the rectangle appears on screen.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() { isRect_ = true; }
    RectTransform(const RectTransform& other) = default;

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    /// The pivot's offset from the point the anchors give it.
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    /// Size beyond the span of the anchors (the plain size when both anchors coincide).
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    /// Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors, offsets and pivot in one call (layout code and content use it).
    void Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
             const Vector2& sizeDelta, const Vector2& pivot = Vector2(0.5f, 0.5f));
    /// Stretches over the whole parent.
    void Stretch();

    /// The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    /// Lower left, upper left, upper right, lower right, in world space.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    /// Whether a world (screen) point lies inside the rectangle, rotation and scale included.
    bool ContainsWorldPoint(const Vector2& point) const;

    /// The parent as a rect transform, or null (also for a layout root).
    RectTransform* parentRect() const;
    /// A canvas's root is laid out from its own rectangle, not from a rect parent it may sit in.
    void SetLayoutRoot(bool value) { layoutRoot_ = value; }
    /// `t` as a rect transform, or null (also for null).
    static RectTransform* Of(Transform* t) {
        return t != nullptr && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t != nullptr && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }
    /// Places this rectangle in its parent from the anchors, then its children. Setters do this themselves;
    /// call it after re-parenting.
    void ApplyLayout();
    /// Lays out every ancestor top-down, so world values read after a re-parent are current.
    void EnsureLayout();

    /// Counts changes of the rectangle or its placement; layouts compare it.
    unsigned layoutVersion() const { return layoutVersion_; }

    friend class UiContent;  // reads fields from scene files
    friend class LayoutRebuilder;  // keeps layoutParts_
private:
    /// Which layout components the object holds; LayoutRebuilder fills it and says when it is current.
    struct LayoutParts {
        LayoutParts() = default;
        // A copy belongs to another object, so it starts unknown.
        LayoutParts(const LayoutParts&) {}
        LayoutParts& operator=(const LayoutParts&) {
            epoch = 0;
            return *this;
        }
        unsigned long long epoch = 0;
        bool group = false;
        bool fitter = false;
    };

    /// The rectangle for a parent rectangle (null: no rect parent).
    Rect rectIn(const Rect* parent) const;
    /// Positions the pivot inside the parent's rectangle.
    void placeIn(const Rect& parent);
    /// Places this node and its subtree top-down, each rectangle computed once.
    void layoutTree(const Rect* parent);
    /// Places every ancestor and this node; returns this node's rectangle.
    Rect ensureLayout();
    void changed();
    // The frame's pass skips switched-off subtrees; one switched on is placed at once, before anything reads it.
    void switchedOn() override;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    unsigned layoutVersion_ = 0;
    bool layoutRoot_ = false;
    mutable LayoutParts layoutParts_;
};

}  // namespace engine
