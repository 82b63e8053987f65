/*
 * Chases the target car from a fixed angle and changes zoom, distance and look-ahead with its
 * speed. SetTargetCar snaps the camera into place, then FixedUpdate eases it toward the values
 * wanted for the current speed and hands the lens values to the main and the extra cameras.
 * SetIntroCamera takes over another camera's view instead and clears `followed`, which stops the
 * chase.
 */
#include "race/screens/CameraControl.h"

#include <cmath>

#include "data/GlobalSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/vehicles/Car.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void CameraControl::Awake() {
    _instance = this;
    // The player's car carries the listener, so the race is heard from the car, not from the sky.
    if (auto* listener = GetComponent<engine::AudioListener>()) engine::Object::Destroy(listener);
}

void CameraControl::OnDestroy() {
    // Clears the shared instance only if it is still this camera, so one that has since taken its
    // place stays registered.
    if (_instance.get() == this) _instance = nullptr;
}

void CameraControl::Start() {
    mainCamera = GetComponent<engine::Camera>();
    if (auto* cam = mainCamera.get()) {
        if (isOrthoGraphic) cam->SetOrthographic(true);
        cam->SetFieldOfView(kFov);
    }
    // A car assigned in the content is snapped to here, without waiting for a SetTargetCar call.
    if (auto* car = targetCar.get()) SetTargetCar(car);
}

void CameraControl::SetTargetCar(Car* car) {
    if (car == nullptr) return;
    targetCar = car;
    target = car->transform();
    const Quaternion rotation = Quaternion::Euler(angles);
    transform()->SetRotation(rotation);
    distance = kTargetDistance;
    // Moving back along the rotated z axis keeps the car in the middle of the view at any
    // `angles`.
    transform()->SetPosition(car->transform()->position() + rotation * Vector3(0.0f, 0.0f, -kTargetDistance));
    _curOrthographicSize = kTargetOrthographicSize;
    _curFov = kFov;
    _targetMaxSpeed = kTargetMaxSpeed;
}

void CameraControl::FixedUpdate() {
    engine::Transform* followedTransform = target.get();
    if (!followed || followedTransform == nullptr) return;
    const float step = engine::Time::deltaTime();
    const float s = targetCar ? targetCar->GetSpeed() : 0.0f;
    // t is 1 at a standstill, 0.5 at half the maximum speed and 0 at the maximum. The blends below
    // therefore start from the MAX settings, which apply at full speed. _targetMaxSpeed must not
    // be zero.
    const float t = (_targetMaxSpeed - s) / _targetMaxSpeed;
    const Vector3 targetPosition = followedTransform->position();

    dir = _lastTargetPosition - targetPosition;
    // Height is dropped, so jumps and slopes do not tilt the look-ahead. The magnitude taken next
    // is the distance covered per step, not per second.
    dir.y = 0.0f;
    targetSpeed = dir.magnitude();

    _wantedOrthographicSize = Mathf::Lerp(GlobalSettings::CAMERA_MAX_ORTHOGRAPHICSIZE,
                                          GlobalSettings::CAMERA_MIN_ORTHOGRAPHICSIZE, t);
    _wantedFov = Mathf::Lerp(GlobalSettings::CAMERA_MAX_FOV, GlobalSettings::CAMERA_MIN_FOV, t);
    _wantedDistance = Mathf::Lerp(GlobalSettings::CAMERA_MAX_DISTANCE, GlobalSettings::CAMERA_MIN_DISTANCE, t);

    // This block and the next both ease `distance`, so it closes faster while both values are
    // outside their dead bands. At a step of 0.02 s each covers 4% of the gap, together about
    // 7.8%. Inside both bands the distance rests.
    if (std::fabs(_curOrthographicSize - _wantedOrthographicSize) > kOrthographicDeadBand) {
        _curOrthographicSize = Mathf::Lerp(_curOrthographicSize, _wantedOrthographicSize, 2.0f * step);
        distance = Mathf::Lerp(distance, _wantedDistance, 2.0f * step);
    }
    if (std::fabs(_curFov - _wantedFov) > kFovDeadBand) {
        _curFov = Mathf::Lerp(_curFov, _wantedFov, 2.0f * step);
        distance = Mathf::Lerp(distance, _wantedDistance, 2.0f * step);
    }

    if (auto* cam = mainCamera.get()) {
        cam->SetOrthographicSize(_curOrthographicSize);
        cam->SetFieldOfView(_curFov);
    }
    const Quaternion rotation = Quaternion::Euler(angles);
    transform()->SetRotation(rotation);

    if (s > kLookAheadSpeed) {
        // `dir` points back along the way the car came.
        const Vector3 travel = (-dir).normalized();
        // The offset shrinks from CAMERA_MOVE_OFFSET_POWER at full speed toward one unit as the
        // car slows.
        dirAdd = Vector3::Lerp(travel * GlobalSettings::CAMERA_MOVE_OFFSET_POWER, travel * 1.0f, t);
    } else {
        dirAdd = Vector3::zero;
    }
    // Smoothed separately, so crossing the speed threshold or turning sharply does not make the
    // camera jump.
    wDirAdd = Vector3::Lerp(wDirAdd, dirAdd, 4.0f * step);

    const Vector3 wanted = targetPosition + rotation * Vector3(0.0f, 0.0f, -distance) + wDirAdd;
    // At a step of 0.02 s the camera covers 12% of the remaining way, so it trails the car softly.
    transform()->SetPosition(Vector3::Lerp(transform()->position(), wanted, step * 6.0f));

    // Stored only after `dir` has been taken from the old value; earlier, the travel direction
    // would be zero.
    _lastTargetPosition = targetPosition;
    for (auto& other : cameras) {
        if (auto* cam = other.get()) {
            cam->SetOrthographicSize(_curOrthographicSize);
            cam->SetFieldOfView(_curFov);
        }
    }
}

// Copies the lens and pose of the moment, so the other camera matches the chase view only as of
// this call.
void CameraControl::UpdatePaparazzoCamera(engine::Camera* camera) {
    auto* cam = mainCamera.get();
    if (camera == nullptr || cam == nullptr) return;
    camera->SetOrthographicSize(cam->orthographicSize());
    camera->SetFieldOfView(cam->fieldOfView());
    camera->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
}

void CameraControl::SetIntroCamera(engine::Camera* camera) {
    if (camera == nullptr) return;
    // Without this the next FixedUpdate would pull the camera back to the car.
    followed = false;
    transform()->SetPositionAndRotation(camera->transform()->position(), camera->transform()->rotation());
    auto apply = [camera](engine::Camera* to) {
        to->SetOrthographicSize(camera->orthographicSize());
        to->SetFieldOfView(camera->fieldOfView());
    };
    if (auto* cam = mainCamera.get()) apply(cam);
    // The extra cameras receive the lens values only; their positions are left alone.
    for (auto& other : cameras)
        if (auto* c = other.get()) apply(c);
}

ENGINE_REGISTER_COMPONENT(CameraControl) {
    type.field("targetCar", &CameraControl::targetCar)
        .field("isOrthoGraphic", &CameraControl::isOrthoGraphic)
        .field("angles", &CameraControl::angles)
        .field("cameras", &CameraControl::cameras);
}
