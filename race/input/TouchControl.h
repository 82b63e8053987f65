#pragma once
#include "race/input/Control.h"

namespace velmora {

/// Two steering zones: a finger on a side asks for a heading 1.5 rad to that side of the car's own, the
/// throttle is always full. Used for the Touch and the Joystick settings.
class TouchControl : public Control {
public:
    static constexpr float kTurn = 1.5f;

    engine::Ref<engine::RectTransform> _left;
    engine::Ref<engine::RectTransform> _right;
    engine::Vector3 _dirVector;
    float _angle = 0.0f;
    float _tempAngle = 0.0f;
    engine::Vector3 _touchPosition;

    engine::Vector3 OutputControl() override;
    void ShowControls(bool val) override;
};

}  // namespace velmora
