#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "race/vehicles/DestructibleVehicle.h"

/// A carriage's cube body: the body rocks, driver and passenger bob in opposite phase.
class CarriageController : public DestructibleVehicle {
    ENGINE_COMPONENT(CarriageController)
public:
    /// The first and second driver parts and their rest local positions.
    engine::Ref<engine::Transform> avatar_1_Transform;
    engine::Ref<engine::Transform> avatar_2_Transform;
    engine::Vector3 avatar_1_Position;
    engine::Vector3 avatar_2_Position;

    void Start() override;
    void Update() override;
};
