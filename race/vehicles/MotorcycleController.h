#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "race/vehicles/VehicleBase.h"

/// A motorcycle's body: fork, body and driver under "Body", two wheels (three with "WheelBackRight").
class MotorcycleController : public VehicleBase {
    ENGINE_COMPONENT(MotorcycleController)
public:
    engine::Ref<engine::Transform> forkTransform;
    engine::Ref<engine::Renderer> forkRenderer;
    engine::Ref<engine::Transform> wheelFront;
    engine::Ref<engine::Transform> wheelBackLeft;
    /// Absent on two-wheelers.
    engine::Ref<engine::Transform> wheelBackRight;
    /// Rest local rotation of the body.
    engine::Quaternion _bodyRotation;
    engine::Vector3 _wheelFrontPosition;
    engine::Vector3 _wheelBackLeftPosition;
    engine::Vector3 _wheelBackRightPosition;

    void OnEnable() override;
    void updateWheels(const engine::Vector3& direction, const engine::Vector3& acceleration) override;
};
