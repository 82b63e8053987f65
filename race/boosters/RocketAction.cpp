/*
 * Launches a pooled projectile from a car towards a target found in an arc ahead. activate passes
 * the rocket's pool name and arc limits to fire, which picks the target, places and starts the
 * projectile, then spends the booster.
 */
#include "race/boosters/RocketAction.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPool.h"
#include "race/boosters/Rocket.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

void RocketAction::placeLaunch(const Car& user, engine::Transform& projectile) {
    const engine::Transform* t = user.transform();
    projectile.SetPosition(t->position() + Vector3::up * 1.5f + t->forward() * 2.0f);
    // The axis is in world space, so the pitch is multiplied from the left of the car's rotation.
    projectile.SetRotation(engine::Quaternion::AngleAxis(15.0f, -t->right()) * t->rotation());
}

void RocketAction::fire(BoosterAction& booster, Car* user, const std::string& device, float distance, float angle) {
    if (user == nullptr) return;
    const engine::Transform* t = user->transform();
    // May be null; the rocket then flies straight ahead.
    ObstacleRigid* target = booster.getTargetArc(t->forward(), t->position(), distance, angle);
    if (engine::GameObject* projectile = cobrill::ObjectPool::getInstance(device, true)) {
        // Must come before Rocket::activate, which takes the flight's start from this transform.
        placeLaunch(*user, *projectile->transform());
        if (auto* rocket = projectile->GetComponent<Rocket>()) rocket->activate(user, target);
    }
    user->RemoveActionBooster();
    booster.disposeInvoker();
}

void RocketAction::activate(Car* user, engine::Transform* /*parent*/) {
    BoosterAction::activate(user, nullptr);
    fire(*this, user, "Rocket", DISTANCE, ANGLE);
}

ENGINE_REGISTER_COMPONENT(RocketAction) {}
