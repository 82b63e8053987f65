/*
 * Steers by a tracked finger's sideways distance from the middle of the swipe zone and eases a
 * marker along with it. Init has to set the screen scale before OutputControl can compare finger
 * pixels with the zone's layout width.
 */
#include "race/input/SwipeControl.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace velmora {

void SwipeControl::Init() {
    Control::Init();
    const float width = static_cast<float>(engine::Screen::width());
    // Layout units per pixel for a layout 2048 wide: a screen of 1024 pixels gives 2.
    _delta = width > 0.0f ? 2048.0f / width : 1.0f;
}

void SwipeControl::InputUpdate() { FollowFinger(_touchNum, swipeZone.get()); }

engine::Vector3 SwipeControl::OutputControl() {
    Control::OutputControl();
    _dirVector = CarForward();
    _dirVector.y = 1.0f;
    const float localY = visualizer ? visualizer->localPosition().y : 0.0f;
    engine::Vector2 target{0.0f, localY};
    float rate = 3.0f;
    const engine::Touch* finger = _touchNum != -1 ? FindFinger(_touchNum) : nullptr;
    if (finger != nullptr && swipeZone) {
        _touchPosition = {finger->position.x, finger->position.y, 0.0f};
        const engine::Vector3 zone = swipeZone->position();
        const float width = swipeZone->rect().width;
        // Half the zone in pixels: 800 units at _delta 2 give 200. A finger 100 pixels right of
        // the middle then yields s = 0.5, a turn of 0.65 rad and a marker target of x = 200.
        const float half = width / _delta * 0.5f;
        const float s = half != 0.0f ? engine::Mathf::Clamp((finger->position.x - zone.x) / half, -1.0f, 1.0f) : 0.0f;
        _dirVector = Turn(_dirVector, s * kTurn);
        target = {s * width * 0.5f, localY};
        // The marker follows a finger faster than it drifts back to the middle at rate 3.
        rate = 8.0f;
    }
    if (visualizer) {
        const engine::Vector3 p = visualizer->localPosition();
        // The share of the remaining way covered this frame: 0.02 s at rate 8 gives 0.16.
        const float t = engine::Time::deltaTime() * rate;
        _visualiserPos = {engine::Mathf::Lerp(p.x, target.x, t), engine::Mathf::Lerp(p.y, target.y, t)};
        visualizer->SetLocalPosition({_visualiserPos.x, _visualiserPos.y, p.z});
    }
    return _dirVector;
}

void SwipeControl::ShowControls(bool val) {
    Control::ShowControls(val);
    if (visualizer) visualizer->gameObject()->SetActive(val);
    if (swipeZone) swipeZone->gameObject()->SetActive(val);
}

}  // namespace velmora
