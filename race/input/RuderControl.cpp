/*
 * Converts a finger's place around the wheel into a world heading for the car and a screen angle
 * for the wheel image. InputUpdate tracks which finger holds the wheel, and OutputControl reads
 * that finger in the following frame. With no finger on it the heading follows the car, while the
 * wheel keeps its last angle.
 */
#include "race/input/RuderControl.h"

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "framework/utils/VectorsUtils.h"
#include "race/vehicles/Car.h"

namespace velmora {

void RuderControl::Init() {
    Control::Init();
    // Takes the camera's yaw out of the heading: a car heading 45 degrees under a camera yaw of 45
    // starts with the wheel upright.
    const engine::Vector3 onScreen = engine::Quaternion::AngleAxis(-CameraYaw(), engine::Vector3::up) * CarForward();
    _angle360 = VectorsUtils::Angle360(engine::Vector3::forward, onScreen, engine::Vector3::up);
    RotateWheel();
}

void RuderControl::InputUpdate() { FollowFinger(_rudderTouchNum, _rudder.get()); }

engine::Vector3 RuderControl::OutputControl() {
    Control::OutputControl();
    if (autoGas) {
        _gasPower = 1.0f;
    } else {
        bool gas = engine::Input::GetKey("w");
        // The steering finger is left out, so that sliding it over the gas zone does not press the
        // gas.
        for (const engine::Touch& t : engine::Input::touches())
            if (t.fingerId != _rudderTouchNum && Contains(_gas.get(), t.position)) gas = true;
        _gasPower = gas ? 1.0f : 0.0f;
    }
    inRud = false;
    // If a tracked finger is not found among the touches, neither branch runs and the last
    // direction stays.
    if (_rudderTouchNum == -1) {
        const engine::Vector3 fwd = CarForward();
        _dirMoveVector.x = fwd.x;
        _dirMoveVector.z = fwd.z;
    } else if (const engine::Touch* finger = FindFinger(_rudderTouchNum)) {
        const engine::Vector2 centre = WheelCentre();
        _lastRudderTouchPosition = {finger->position.x, finger->position.y, 0.0f};
        _offset = {centre.x - finger->position.x, 0.0f, centre.y - finger->position.y};
        // _offset runs from finger to centre, hence the backward reference vector: a finger
        // straight above the centre gives (0, 0, -d) and angle 0.
        _angle360 = VectorsUtils::Angle360({0.0f, 0.0f, -1.0f}, _offset, engine::Vector3::up);
        // Must follow the angle above, since the wheel needs the screen direction and the car the
        // world direction.
        _offset = engine::Quaternion::AngleAxis(CameraYaw(), engine::Vector3::up) * _offset;
        const engine::Vector3 carPos = carTransform ? carTransform->position() : engine::Vector3::zero;
        // Subtracting the reversed offset points towards the finger again; the factor 10 drops out
        // when the vector is normalized.
        _cPos = carPos - _offset * 10.0f;
        _relativePosition = _cPos - carPos;
        _dirMoveVector = _relativePosition.normalized();
        inRud = true;
    }
    RotateWheel();
    return {_dirMoveVector.x, _gasPower, _dirMoveVector.z};
}

void RuderControl::ShowControls(bool val) {
    Control::ShowControls(val);
    if (_rudder) _rudder->gameObject()->SetActive(val);
    if (_gas) _gas->gameObject()->SetActive(val);
    // The gas zone and the nitro element are one child, so it ends up hidden.
    if (_nitro) _nitro->gameObject()->SetActive(false);
}

void RuderControl::RotateWheel() {
    if (_rudder) _rudder->SetLocalEulerAngles({0.0f, 0.0f, -_angle360});
}

engine::Vector2 RuderControl::WheelCentre() const {
    if (!_rudder) return {};
    // Uses the middle of the rect, not the transform's position, so an off-centre pivot does not
    // shift the steering centre.
    const engine::Vector3 c = _rudder->TransformPoint({_rudder->rect().center().x, _rudder->rect().center().y, 0.0f});
    return {c.x, c.y};
}

}  // namespace velmora
