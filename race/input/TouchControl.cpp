/*
 * Turns fingers resting in the left and right zones into a wanted heading, starting afresh from
 * the car's own heading each frame, so lifting the fingers ends the turn.
 */
#include "race/input/TouchControl.h"

#include "engine/input/Input.h"

namespace velmora {

engine::Vector3 TouchControl::OutputControl() {
    Control::OutputControl();
    _dirVector = CarForward();
    _dirVector.y = 1.0f;
    _angle = 0.0f;
    // Three fingers or more mean the player is holding the phone, not steering.
    const int count = engine::Input::touchCount();
    if (count == 1 || count == 2) {
        // The turns add up over the fingers, so one on each side cancels out and the car is asked
        // to go straight.
        for (const engine::Touch& touch : engine::Input::touches()) {
            _touchPosition = {touch.position.x, touch.position.y, 0.0f};
            if (Contains(_right.get(), touch.position)) _dirVector = Turn(_dirVector, kTurn);
            if (Contains(_left.get(), touch.position)) _dirVector = Turn(_dirVector, -kTurn);
        }
    }
    return _dirVector;
}

void TouchControl::ShowControls(bool val) {
    Control::ShowControls(val);
    if (_left) _left->gameObject()->SetActive(val);
    if (_right) _right->gameObject()->SetActive(val);
}

}  // namespace velmora
