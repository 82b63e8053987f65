#pragma once
#include "race/input/Control.h"

namespace velmora {

/// "a" and "d" ask for a heading 1.5 rad to that side, "s" reverses; Space fires the booster.
class KeyboardControl : public Control {
public:
    static constexpr float kTurn = 1.5f;

    engine::Vector3 _dirVector;
    float _angle = 0.0f;
    float _tempAngle = 0.0f;

    engine::Vector3 OutputControl() override;
    void ShowControls(bool val) override;
};

}  // namespace velmora
