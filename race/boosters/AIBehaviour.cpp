/*
 * Runs the timed check behind an opponent's booster rule and measures how crowded a spot is.
 * activate starts a repeating call to updateInvoker, which asks the subclass's test and fires the
 * booster; deactivate ends both the calls and the component. The crowding helpers read the
 * neighbour list of the car's AI, so they give 0 without a car, an AI or a list.
 */
#include "race/boosters/AIBehaviour.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "race/ai/AI.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

namespace {
constexpr float kInfluence = 0.15f;

// The sum has no upper limit: three accepted obstacles give 0.45, seven give 1.05.
template <class Accept>
float influence(Car* car, Accept accept) {
    AI* ai = car != nullptr ? car->GetAI() : nullptr;
    if (ai == nullptr || !ai->neighbors) return 0.0f;
    float sum = 0.0f;
    for (const auto& entry : *ai->neighbors) {
        auto* rigid = dynamic_cast<ObstacleRigid*>(entry.get());
        if (rigid == nullptr || rigid == static_cast<ObstacleRigid*>(car)) continue;
        if (accept(rigid->transform()->position())) sum += kInfluence;
    }
    return sum;
}
}  // namespace

AIBehaviour::AIBehaviour() { registerMethods(); }

// Copies only the base, so a copy starts inactive and without a car, and registers the method for
// itself.
AIBehaviour::AIBehaviour(const AIBehaviour& other) : engine::Component(other) { registerMethods(); }

void AIBehaviour::registerMethods() { RegisterMethod<AIBehaviour>("updateInvoker", &AIBehaviour::updateInvoker); }

void AIBehaviour::activate(Car* car) {
    _car = car;
    _isActivated = true;
    InvokeRepeating("updateInvoker", 1.0f, 0.5f);
}

void AIBehaviour::deactivate() {
    _isActivated = false;
    _car = nullptr;
    CancelInvoke("updateInvoker");
    // The component is destroyed here, so a rule must not be activated again afterwards.
    Destroy(this);
}

void AIBehaviour::updateInvoker() {
    // The car may be gone by the time a repeated call arrives.
    Car* car = _car.get();
    if (car == nullptr || !_isActivated) return;
    if (test(engine::Random::value())) car->ActivateActionBooster();
}

float AIBehaviour::getObstacleRadiusInfluence(const Vector3& point, float distance) const {
    return influence(_car.get(), [&](const Vector3& p) { return Vector3::Distance(p, point) < distance; });
}

float AIBehaviour::getObstacleArcInfluence(const Vector3& direction, const Vector3& position, float distance,
                                           float angle) const {
    return influence(_car.get(), [&](const Vector3& p) {
        return Vector3::Distance(p, position) < distance && Vector3::Angle(direction, p - position) < angle;
    });
}

float AIBehaviour::crowdingAlong(float along, float distance) const {
    Car* car = _car.get();
    if (car == nullptr) return 0.0f;
    const engine::Transform* t = car->transform();
    return getObstacleRadiusInfluence(t->position() + t->forward() * along, distance);
}
Car* AIBehaviour::car() const { return _car.get(); }
