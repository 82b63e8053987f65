/*
 * Gives a cube-built vehicle a random shake and jolts its driver part along with it. Start runs
 * the base Start first, then stores the driver's rest position; Update offsets from that stored
 * rest in each frame, so the jolts don't add up into a drift.
 */
#include "race/vehicles/TractorController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

void TractorController::Start() {
    DestructibleVehicle::Start();
    // With no driver parts this stays null, and Update stops after the body shake.
    avatarTransform = _avatarDataParticles.empty() ? nullptr : _avatarDataParticles.front()->transform();
    if (engine::Transform* driver = avatarTransform.get()) _avatarLocalPosition = driver->localPosition();
}

void TractorController::Update() {
    DestructibleVehicle::Update();
    const float dt = engine::Time::deltaTime();
    // Eased from one, not from the current scale: a constant small shake rather than a drift.
    transform()->SetLocalScale(Vector3::Lerp(Vector3::one, _scaleForm + engine::Random::insideUnitSphere() * 0.16f, dt * 9.0f));
    engine::Transform* driver = avatarTransform.get();
    if (driver == nullptr) return;
    const Vector3 jolt = _avatarLocalPosition + engine::Random::insideUnitSphere() * 0.15f;
    // At 60 frames per second the factor is about 0.15, so the driver strays at most about 0.0225
    // from rest.
    driver->SetLocalPosition(Vector3::Lerp(_avatarLocalPosition, jolt, dt * 9.0f));
    const Quaternion nod = Quaternion::LookRotation(engine::Random::insideUnitSphere() * 0.075f);
    driver->SetLocalRotation(Quaternion::Lerp(Quaternion::identity, nod, dt * 0.5f));
}

ENGINE_REGISTER_COMPONENT(TractorController) {
    type.base<DestructibleVehicle>().field("_scaleForm", &TractorController::_scaleForm);
}
