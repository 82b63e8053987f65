#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {


/// Moves a content rectangle inside a viewport by dragging and by the mouse wheel. The normalised position runs 0..1 on each axis
/// (0 left or bottom, 1 right or top); the content never leaves the viewport uncovered.
class ScrollRect : public Component, public PointerHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    /// Null: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units the content moves per notch of the mouse wheel.
    float scrollSensitivity = 60.0f;

    Vector2 normalizedPosition() const;
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    /// Clamped to 0..1; not-a-number is ignored (a caller dividing by a zero count gets no jump).
    void SetNormalizedPosition(const Vector2& v);
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::zero; }
    Event<Vector2> onValueChanged;

    bool handlesDrag() const override { return true; }
    bool handlesScroll() const override { return true; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    /// A turn up shows what lies above (the content moves down), as in any desktop list.
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* resolvedViewport() const;
    Rect viewBounds() const;
    Rect contentBounds() const;
    /// Moves the content by a delta given in viewport space.
    void moveContent(const Vector2& delta);
    /// How far the content has to move (viewport space) to cover the viewport again.
    Vector2 clampOffset() const;
    void setAxis(int axis, float v);
    float axisPosition(int axis) const;
    Vector2 toViewport(const Vector2& screenPoint) const;

    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 lastPointer_;
    Vector2 velocity_;
    float lastDragTime_ = 0;
};

}  // namespace engine
