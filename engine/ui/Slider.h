#pragma once
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {


/// A value between minValue and maxValue, set by dragging along the slider from left to right; the fill
/// rectangle's right anchor and the handle's anchors follow the value.
class Slider : public Selectable {
    ENGINE_COMPONENT(Slider)
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers = false;

    float value() const { return value_; }
    /// Clamped to the range (rounded when wholeNumbers); notifies when it changes. Not-a-number is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    bool handlesDrag() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    friend class UiContent;  // reads fields from scene files
private:
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(const Vector2& screenPoint);

    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
