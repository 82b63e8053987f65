/*
 * Start launches an endless coroutine that alternates a wait with a round of hits. Each round
 * searches a sphere around the blade, as wide as the obstacle's radius, and hits the cars it
 * finds. Without an obstacle the rounds go on but do nothing.
 */
#include "race/hazards/SawBladeController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

namespace {
// Tries the collider's own object, then the body it belongs to, so a collider on a child of the
// car still leads to the car.
Car* carOf(engine::Collider* c) {
    if (Car* car = c->GetComponent<Car>()) return car;
    engine::Rigidbody* body = c->attachedRigidbody();
    return body != nullptr ? body->GetComponent<Car>() : nullptr;
}
}  // namespace

void SawBladeController::Awake() {
    if (!_obstacle) _obstacle = GetComponent<Obstacle>();
}

void SawBladeController::Start() { StartCoroutine(Cut()); }

engine::Routine SawBladeController::Cut() {
    for (;;) {
        co_await engine::WaitForSeconds(kHitInterval);
        HitCars();
    }
}

void SawBladeController::HitCars() {
    Obstacle* obstacle = _obstacle.get();
    if (obstacle == nullptr) return;
    const Vector3 blade = transform()->position();
    // A car with several "Car" colliders is hit once for each of them.
    for (engine::Collider* c : engine::Physics::OverlapSphere(blade, obstacle->radius, _layerMask)) {
        if (c == nullptr || !c->CompareTag("Car")) continue;
        Car* car = carOf(c);
        if (car == nullptr) continue;
        // Points from the blade to the car: a car 4 units along +z is hit with (0, 0, 3.75),
        // whatever its distance.
        const Vector3 away = (car->transform()->position() - blade).normalized();
        car->Hit(c->ClosestPointOnBounds(blade), away * kHitPower);
    }
}

ENGINE_REGISTER_COMPONENT(SawBladeController) {
    type.field("_layerMask", &SawBladeController::_layerMask).field("_obstacle", &SawBladeController::_obstacle);
}
