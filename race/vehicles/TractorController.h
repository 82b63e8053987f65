#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "race/vehicles/DestructibleVehicle.h"

/// A tractor's cube body: the body shakes a little every frame and the driver jolts with it.
class TractorController : public DestructibleVehicle {
    ENGINE_COMPONENT(TractorController)
public:
    engine::Vector3 _scaleForm{0.92f, 0.92f, 0.92f};
    /// The first driver part.
    engine::Ref<engine::Transform> avatarTransform;
    engine::Vector3 _avatarLocalPosition;

    void Start() override;
    void Update() override;
};
