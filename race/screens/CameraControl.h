#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/core/RunState.h"

class Car;

/// The chase camera on the main camera: follows the player's car from fixed view angles in physics steps,
/// zooming out with speed and looking ahead along the direction of travel.
class CameraControl : public engine::Component {
    ENGINE_COMPONENT(CameraControl)
public:
    static constexpr float kTargetDistance = 44.5f;
    static constexpr float kTargetOrthographicSize = 9.0f;
    static constexpr float kFov = 24.5f;
    static constexpr float kTargetMaxSpeed = 14500.0f;
    /// Zoom changes smaller than these are ignored, so the zoom does not follow small speed changes.
    static constexpr float kOrthographicDeadBand = 2.5f;
    static constexpr float kFovDeadBand = 0.5f;
    /// Below this speed the camera does not look ahead.
    static constexpr float kLookAheadSpeed = 100.0f;

    static CameraControl* instance() { return _instance.get(); }

    engine::Ref<engine::Transform> target;
    engine::Ref<Car> targetCar;
    float size = 10.0f;
    float distance = 70.0f;
    bool isOrthoGraphic = false;
    float _curOrthographicSize = 0.0f;
    float _curFov = 0.0f;
    float _wantedOrthographicSize = 0.0f;
    float _wantedFov = 0.0f;
    float _wantedDistance = 0.0f;
    engine::Ref<engine::Camera> mainCamera;
    /// Fixed view angles in degrees; the steering-wheel scheme reads y.
    engine::Vector3 angles{35.0f, 45.0f, 0.0f};
    /// Ground distance the target moved in the last step.
    float targetSpeed = 0.0f;
    engine::Vector3 dirAdd;
    engine::Vector3 wDirAdd;
    /// Last target position minus the current one, flat.
    engine::Vector3 dir;
    float _targetMaxSpeed = 0.0f;
    /// Further cameras that copy the zoom.
    std::vector<engine::Ref<engine::Camera>> cameras;
    engine::Vector3 _lastTargetPosition;
    bool followed = true;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void SetTargetCar(Car* car);
    /// Copies the main camera's lens and pose onto the snapshot camera.
    void UpdatePaparazzoCamera(engine::Camera* camera);
    /// Takes a given camera's pose and lens and stops following.
    void SetIntroCamera(engine::Camera* camera);

private:
    struct RunValues {
        engine::Ref<CameraControl> instance;
    };
    static inline engine::Ref<CameraControl>& _instance = engine::RunState::Part<RunValues>().instance;
};
