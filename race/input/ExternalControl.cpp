/*
 * Turns the gamepad's horizontal axis into a wanted heading relative to the car's own, at full
 * throttle, and fires the booster when the scheme allows it.
 */
#include "race/input/ExternalControl.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "race/vehicles/Car.h"

namespace velmora {

engine::Vector3 ExternalControl::OutputControl() {
    Control::OutputControl();
    // Half deflection, 0.5, asks for a turn of 0.75 rad.
    _dirVector = Turn(CarForward(), engine::Input::GetAxis("Horizontal") * kTurn);
    _dirVector.y = 1.0f;
    if (engine::Input::GetButton("A_Button") && car && car->actionBooster() != nullptr && canUseAction)
        car->ActivateActionBooster();
    return _dirVector;
}

void ExternalControl::ShowControls(bool val) {
    Control::ShowControls(val);
    engine::Log::Info(std::string("Keyboard ShowControls ") + (val ? "True" : "False"));
}

}  // namespace velmora
