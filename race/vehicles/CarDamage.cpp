// Hits, explosion and repair of the car; the cube body does the knocking off and the reassembly.
#include <cmath>

#include "data/GlobalSettings.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/DestructibleVehicle.h"
#include "track/RoadSurface.h"

using engine::Mathf;
using engine::Vector3;

namespace {
// Share of its full health the car must keep after a hit; a hit that would leave less explodes it
// instead.
constexpr float kExplodeShare = 0.45f;
constexpr float kMaxCollisionForce = 30.0f;

// The collider's own object is asked first, then the object the collision names. The collider must
// not be null; CollisionReaction returns early in that case.
Obstacle* obstacleOf(const engine::Collision& collision) {
    if (auto* o = collision.collider->GetComponent<Obstacle>()) return o;
    return collision.gameObject != nullptr ? collision.gameObject->GetComponent<Obstacle>() : nullptr;
}
}  // namespace

void Car::CollisionReaction(const engine::Collision& collision) {
    ObstacleRigid::CollisionReaction(collision);
    if (collision.collider == nullptr) return;
    // The locomotive explodes the car whatever its health, but still through Explode, so an active
    // shield holds. Returning here skips both the discharge and Hit.
    if (collision.collider->CompareTag("Locomotive")) {
        Explode();
        auto* driver = GetComponent<RaceManagerDriver>();
        if (driver != nullptr && driver->isPlayer && racer && racer->RacerAchievements) {
            racer->RacerAchievements->locomotiveNearMissFlag = false;
        }
        return;
    }
    // A level impulse of length 1000 gives a j of length 10: at most 8 up and 10 along, so a force
    // of about 12.8, well under the cap.
    const Vector3 j = collision.impulse / 100.0f;
    const float up = engine::Random::Range(0.6f, 0.8f);
    const float along = engine::Random::Range(0.7f, 1.0f);
    const Vector3 force = Vector3::ClampMagnitude(Vector3::up * (j.magnitude() * up) + j * along, kMaxCollisionForce);
    const Vector3 point = collision.contacts.empty() ? transform()->position() : collision.contacts.front().point;
    // The ray discharges before Hit, because Hit can explode the car and Explode disposes of an
    // activated ray.
    CarActionBooster* action = _boosterAction.get();
    if (action != nullptr && action->isElectricRay() && action->isActivated() &&
        (collision.collider->CompareTag("Car") || collision.collider->CompareTag("Obstacle"))) {
        if (Obstacle* target = obstacleOf(collision)) action->discharge(target, point, force);
    }
    Hit(point, force);
}

void Car::Hit(const Vector3& point, const Vector3& direction) {
    if (shieldActive()) return;
    float power = direction.magnitude();
    if (power < GlobalSettings::CAR_MIN_DAMAGE_POWER) return;
    DestructibleVehicle* body = destructibleVehicle.get();
    if (body == nullptr) return;
    power = Mathf::Clamp(power, GlobalSettings::CAR_MIN_DAMAGE_POWER, GlobalSettings::CAR_MAX_DAMAGE_POWER);
    // At full power a robustness of 0 costs 13 cubes, 0.5 costs 7, and 1 still costs one.
    const int cubes = static_cast<int>(std::nearbyint(Mathf::Lerp(1.0f, 13.0f, power / GlobalSettings::CAR_MAX_DAMAGE_POWER * (1.0f - robustness))));
    const int keep = static_cast<int>(std::nearbyint(static_cast<float>(body->maxHealth()) * kExplodeShare));
    // With a maximum of 100 cubes, keep is 45: at health 50, losing 5 is a plain hit and losing 6
    // explodes the car. A car already destroyed just sheds more cubes, since Explode would ignore
    // it.
    if (body->health() - cubes >= keep || isDestroyed) {
        OnHit(this, direction);
        body->hit(point, direction, cubes);
    } else {
        Explode();
    }
}

void Car::Explode() {
    if (shieldActive()) return;
    // A second explosion before the reassembly would double the subscriptions and strand debris.
    if (isDestroyed) return;
    DestructibleVehicle* body = destructibleVehicle.get();
    if (body == nullptr) return;
    engine::Rigidbody* rb = _rigidbody.get();
    // Subscribed before explode, so that an event raised inside that call is not missed. The
    // velocity has to be read at this point, as it is zeroed further down.
    body->onExplodeCompleteEvent.Add(this, &Car::onExplodeComplete);
    body->onFactoryRestoreEvent.Add(this, &Car::onFactoryRestore);
    body->explode(rb != nullptr ? rb->velocity() : Vector3::zero);

    isDestroyed = true;
    active = false;
    _slowDown = 1.0f;
    if (surface) curSurfaceTraction = surface->traction;
    if (CarActionBooster* action = _boosterAction.get(); action != nullptr && action->isElectricRay() && action->isActivated()) {
        action->dispose();
    }
    NitroEnd();
    DetachAirHandler();
    _onGround = false;
    // Raised after the flags are set, so a listener sees the car as destroyed.
    OnDestroy(this);

    if (rb != nullptr) {
        // Speeds are cleared before the switch to kinematic; onFactoryRestore mirrors this by
        // leaving the kinematic state first.
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
        rb->SetIsKinematic(true);
    }
    if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
    SetMoveVector(Vector3::zero);
}

// The car is still destroyed and kinematic after this; onFactoryRestore ends that state.
void Car::onExplodeComplete() {
    if (_isEnableControl) OnRestore(this);
}

// Undoes Explode. Dropping both handlers lets the next explosion subscribe one fresh pair.
void Car::onFactoryRestore() {
    if (DestructibleVehicle* body = destructibleVehicle.get()) {
        body->onExplodeCompleteEvent.Remove(this, &Car::onExplodeComplete);
        body->onFactoryRestoreEvent.Remove(this, &Car::onFactoryRestore);
    }
    active = true;
    isDestroyed = false;
    if (engine::Rigidbody* rb = _rigidbody.get()) {
        rb->SetIsKinematic(false);
        // The referee may have carried the car while it was kinematic; it starts again from rest.
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
    }
    if (engine::Collider* c = _collider.get()) c->SetEnabled(true);
}

void Car::AdjHealth(int val) {
    if (DestructibleVehicle* body = destructibleVehicle.get()) body->restore(val);
    OnRepair();
}

int Car::GetHealth() const {
    const DestructibleVehicle* body = destructibleVehicle.get();
    return body != nullptr ? body->health() : 0;
}

int Car::GetMaxHealth() const {
    const DestructibleVehicle* body = destructibleVehicle.get();
    return body != nullptr ? body->maxHealth() : 0;
}
