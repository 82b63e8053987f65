#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "race/vehicles/DestructibleVehicle.h"

/// A cart's cube body: the body rocks and the driver bobs with it, on the scene clock.
class CartController : public DestructibleVehicle {
    ENGINE_COMPONENT(CartController)
public:
    /// The first driver part and its rest local position.
    engine::Ref<engine::Transform> avatarTransform;
    engine::Vector3 avatarPosition;

    void Start() override;
    void Update() override;
};
