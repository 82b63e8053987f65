/*
 * Rocks a cart's body and carries its first driver part round a circle of radius 0.25 about the
 * rest position stored in Start. Both motions share one phase, which advances by 5 a second, so a
 * full cycle takes about 1.26 seconds.
 */
#include "race/vehicles/CartController.h"

#include <cmath>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

void CartController::Start() {
    DestructibleVehicle::Start();
    avatarTransform = _avatarDataParticles.empty() ? nullptr : _avatarDataParticles.front()->transform();
    if (engine::Transform* driver = avatarTransform.get()) avatarPosition = driver->localPosition();
}

void CartController::Update() {
    DestructibleVehicle::Update();
    const float t = engine::Time::timeSinceLevelLoad() * 5.0f;
    transform()->SetLocalRotation(Quaternion::AngleAxis(std::sin(t) * 10.0f, Vector3::left));
    // Written after the base update, so this pose replaces any that the return animation set this
    // frame.
    if (engine::Transform* driver = avatarTransform.get()) {
        driver->SetLocalPositionAndRotation(avatarPosition + Vector3(0.0f, std::cos(t) * 0.25f, std::sin(t) * 0.25f),
                                            Quaternion::AngleAxis(std::cos(t) * 10.0f, Vector3::left));
    }
}

ENGINE_REGISTER_COMPONENT(CartController) { type.base<DestructibleVehicle>(); }
