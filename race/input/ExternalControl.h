#pragma once
#include "race/input/Control.h"

namespace velmora {

/// A gamepad: the stick's "Horizontal" axis turns the heading up to 1.5 rad, "A_Button" held fires the
/// booster. Complete, but the controller never builds it.
class ExternalControl : public Control {
public:
    static constexpr float kTurn = 1.5f;

    engine::Vector3 _dirVector;
    float _angle = 0.0f;
    float _tempAngle = 0.0f;

    engine::Vector3 OutputControl() override;
    void ShowControls(bool val) override;
};

}  // namespace velmora
