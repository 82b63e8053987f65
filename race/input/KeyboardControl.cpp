/*
 * Builds the move vector from the keys held: x and z give the wanted heading, y the throttle.
 */
#include "race/input/KeyboardControl.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace velmora {

engine::Vector3 KeyboardControl::OutputControl() {
    Control::OutputControl();
    _dirVector = CarForward();
    _dirVector.y = 1.0f;
    if (engine::Input::GetKey("s")) _dirVector.y = -1.0f;
    if (engine::Input::GetKey("d")) _dirVector = Turn(_dirVector, kTurn);
    // Both turns are applied in sequence, so holding "d" and "a" together cancels out: +1.5 and
    // -1.5 rad.
    if (engine::Input::GetKey("a")) _dirVector = Turn(_dirVector, -kTurn);
    return _dirVector;
}

void KeyboardControl::ShowControls(bool val) {
    Control::ShowControls(val);
    engine::Log::Info(std::string("Keyboard ShowControls ") + (val ? "True" : "False"));
}

}  // namespace velmora
