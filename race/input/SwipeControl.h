#pragma once
#include "race/input/Control.h"

namespace velmora {

/// A finger held in the swipe zone steers by how far it lies from the zone's middle; a marker follows it.
/// Complete, but the controller never builds it.
class SwipeControl : public Control {
public:
    static constexpr float kTurn = 1.3f;

    engine::Ref<engine::RectTransform> swipeZone;
    engine::Ref<engine::RectTransform> visualizer;
    engine::Vector3 _dirVector;
    float _angle = 0.0f;
    float _tempAngle = 0.0f;
    engine::Vector3 _touchPosition;
    int _touchNum = -1;
    engine::Vector2 _visualiserPos;
    float _delta = 1.0f;

    void Init() override;
    void InputUpdate() override;
    engine::Vector3 OutputControl() override;
    void ShowControls(bool val) override;
};

}  // namespace velmora
