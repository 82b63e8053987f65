/*
 * Fills a car's empty booster slot by name, then goes dormant until a timer passes a threshold.
 * One float, _chargeTime, drives the pad: a used trigger zeroes it, and Update counts it up and
 * also takes it as the clock for the sign's bob and spin. The trigger sets the sign's target scale
 * to zero and switches the obstacle off; Update restores both once the pad is charged.
 */
#include "race/boosters/BoosterActionController.h"

#include <cmath>

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPool.h"
#include "race/boosters/ActionFactory.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

void BoosterActionController::Awake() {
    BoosterController::Awake();
    _particleTransform = engine::ChildLookup::Find(*this, "Particle");
    _obstacle = engine::ChildLookup::Get<Obstacle>(*this, "Shape");
    _iconMaterial = shapeMaterial();
}

// The comparison is strict: a time equal to the threshold still counts as charging.
bool BoosterActionController::isCharged() const { return _chargeTime > GlobalSettings::BOOSTER_ACTION_CHARGE; }

void BoosterActionController::Update() {
    BoosterController::Update();
    const float dt = engine::Time::deltaTime();
    if (isCharged()) {
        _localScale = Vector3::one;
        if (Obstacle* o = _obstacle.get()) o->active = true;
    }
    // Counted before the visibility check, so the pad recharges off screen too; only the animation
    // below is skipped there.
    _chargeTime += dt;
    if (!shapeVisible()) return;
    pulseIcon(_iconMaterial);
    if (engine::Transform* sign = _particleTransform.get()) {
        Vector3 p = sign->localPosition();
        // The height swings between 1.3 and 1.7.
        p.y = std::sin(_chargeTime * 4.0f) * 0.2f + 1.5f;
        sign->SetLocalPosition(p);
        sign->SetLocalRotation(engine::Quaternion::AngleAxis(_chargeTime * 32.0f, Vector3::up));
        // Eases towards the target: at a dt of 0.02 the sign covers a fifth of the remaining
        // difference each frame.
        sign->SetLocalScale(Vector3::Lerp(sign->localScale(), _localScale, dt * 10.0f));
    }
}

void BoosterActionController::OnTriggerEnter(engine::Collider* other) {
    if (!isCharged()) return;
    Car* car = carOf(other);
    if (car == nullptr || !car->isBoosterAvailable("ActionBooster")) return;
    if (car->actionBooster() == nullptr) {
        const std::string name = _actionName.empty() ? ActionFactory::getBoosterAction() : _actionName;
        if (cobrill::ObjectPool::hasInstance(name)) car->AddActionBooster(name);
        else engine::Log::Error("Cannot find prefab '" + name + "'.");
    } else {
        // A car whose slot is taken keeps its booster, yet the pad is spent as well.
        car->OnAddBooster(false);
    }
    if (Obstacle* o = _obstacle.get()) o->active = false;
    _localScale = Vector3::zero;
    _chargeTime = 0.0f;
    Illuminate();
}

ENGINE_REGISTER_COMPONENT(BoosterActionController) {
    type.base<BoosterController>()
        .child("Particle")
        .child("Shape", "Obstacle")
        .field("illumination", &BoosterActionController::illumination)
        .field("_actionName", &BoosterActionController::_actionName)
        .field("_localScale", &BoosterActionController::_localScale)
        .field("_chargeTime", &BoosterActionController::_chargeTime);
}
