#pragma once
#include "race/input/Control.h"

namespace velmora {

/// The steering wheel: the wanted heading is the direction from the wheel's centre to the finger, read on
/// screen and turned into the world by the chase camera's yaw.
class RuderControl : public Control {
public:
    engine::Ref<engine::RectTransform> _rudder;
    engine::Ref<engine::RectTransform> _gas;
    engine::Ref<engine::RectTransform> _nitro;
    /// -1: no finger on the wheel.
    int _rudderTouchNum = -1;
    float _gasPower = 0.0f;
    engine::Vector3 _lastRudderTouchPosition;
    /// Wheel angle in degrees.
    float _angle360 = 0.0f;
    engine::Vector3 _offset;
    engine::Vector3 _cPos;
    engine::Vector3 _relativePosition;
    engine::Vector3 _dirMoveVector;
    /// A finger is on the wheel this frame.
    bool inRud = false;

    void Init() override;
    void InputUpdate() override;
    engine::Vector3 OutputControl() override;
    void ShowControls(bool val) override;
    /// The wheel's centre on screen, in pixels.
    engine::Vector2 WheelCentre() const;

private:
    void RotateWheel();
};

}  // namespace velmora
