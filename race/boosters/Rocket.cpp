/*
 * Flies a projectile along a path computed from elapsed time rather than from forces, then lets it
 * hit or merely explode. activate() records the start and the target, FixedUpdate() moves and
 * turns the object, and on arrival it calls the virtual hit() or detonate(). Update() only spins
 * the visible body. _isDetonated gates both update methods: it is true for a new or disabled
 * projectile, so nothing moves before activate(). The caller has to place the object first,
 * because activate() takes the start position from its transform.
 */
#include "race/boosters/Rocket.h"

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "race/boosters/BoosterAction.h"
#include "race/boosters/ShooterScore.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

namespace {
// Length of the straight flight when there is no target, covered in the same flight time as a
// homing one.
constexpr float kNoTargetReach = 36.0f;
// 50 steps of 0.02f add up to just under 1.
constexpr float kArrived = 1.0f - 1e-6f;
}  // namespace

// The arc rises from 0 to 2 at half time and falls back to 0, so the flight ends on the target's
// position; the other curve eases from 0 to 1.
Rocket::Rocket()
    : TrajectoryCurve({{0.0f, 0.0f, 0.0f, 8.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -8.0f, 0.0f}}),
      SpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {
    registerMethods();
}

// Copies just the two curves; flight state starts at its defaults, so a copy stays idle until it
// is activated.
Rocket::Rocket(const Rocket& other)
    : engine::Component(other), TrajectoryCurve(other.TrajectoryCurve), SpeedCurve(other.SpeedCurve) {
    registerMethods();
}

void Rocket::registerMethods() { RegisterMethod<Rocket>("disposeInvoker", &Rocket::disposeInvoker); }

void Rocket::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    _rigidbody = GetComponent<engine::Rigidbody>();
    _fuseParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "FuseParticles");
    _explosionParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "ExplosionParticles");
    _explosionAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ExplosionSound");
    _launchAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "LaunchSound");
}

void Rocket::activate(Car* car, ObstacleRigid* target) {
    _car = car;
    if (engine::ParticleSystem* p = _fuseParticles.get()) p->Play();
    if (engine::AudioSource* s = _launchAudioSource.get()) s->Play();
    if (engine::Transform* body = _bodyTransform.get()) {
        body->gameObject()->SetActive(true);
        // Undoes the spin left over from an earlier flight.
        body->SetLocalRotation(engine::Quaternion::identity);
    }
    _rotationAngle = 0.0f;
    _target = target;
    // Kept apart from _target, which can become empty in flight: this tells a lost target from a
    // shot that never had one.
    _hadTarget = target != nullptr;
    _curTime = 0.0f;
    _isDetonated = false;
    const Vector3 here = transform()->position();
    _startPosition = _curProgressPos = _prevPos = here;
    if (target != nullptr) _lastTargetPosition = target->transform()->position();
    else _forwardNoTargetDest = here + transform()->forward() * kNoTargetReach;
}

void Rocket::FixedUpdate() {
    if (_isDetonated) return;
    const float step = engine::Time::deltaTime();
    _curTime += step;
    // Clamped so that a late last step ends at the destination and not past it.
    const float t = engine::Mathf::Clamp01(_curTime / _flyTime);
    const float s = SpeedCurve.Evaluate(t);
    const float h = TrajectoryCurve.Evaluate(t);
    const bool arrived = t >= kArrived;
    if (_hadTarget) {
        // Refreshed each step while the target exists, which makes the flight home in; afterwards
        // the last value stays as the destination.
        if (ObstacleRigid* target = _target.get()) _lastTargetPosition = target->transform()->position();
        // Interpolated anew from the start, not added to the last position, so a moving target
        // cannot delay arrival. Half way in time to a target 30 ahead on level ground, the rocket
        // is 15 along and 2 up.
        _curProgressPos = Vector3::LerpUnclamped(_startPosition, _lastTargetPosition, s);
    } else {
        _curProgressPos = Vector3::LerpUnclamped(_startPosition, _forwardNoTargetDest, s);
    }
    const Vector3 position = _curProgressPos + Vector3::up * h;
    engine::Rigidbody* rb = _rigidbody.get();
    if (rb != nullptr) rb->MovePosition(position);
    else transform()->SetPosition(position);
    // The launch attitude holds for the first quarter second; after that the nose turns towards
    // the actual motion, by a fifth of the angle in a step of 0.02 s.
    if (_curTime > 0.25f) {
        const Vector3 motion = position - _prevPos;
        // A motion of almost zero length gives no usable direction to look along.
        if (motion.magnitude() > 1e-5f) {
            const engine::Quaternion to = engine::Quaternion::Slerp(transform()->rotation(), engine::Quaternion::LookRotation(motion), step * 10.0f);
            if (rb != nullptr) rb->MoveRotation(to);
            else transform()->SetRotation(to);
        }
    }
    _prevPos = position;
    if (!arrived) return;
    // A target lost on the way is no hit: the rocket only explodes where it was last seen.
    if (_hadTarget && _target) {
        hit();
    } else {
        detonate();
    }
}

void Rocket::Update() {
    if (_isDetonated) return;
    _rotationAngle += engine::Time::deltaTime() * 350.0f;
    if (engine::Transform* body = _bodyTransform.get()) body->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, _rotationAngle));
}

void Rocket::hit() {
    if (ObstacleRigid* target = _target.get()) {
        // Any obstacle with a rigidbody gets the push; damage, slowing and score are for cars
        // only.
        if (engine::Rigidbody* rb = target->_rigidbody.get()) rb->AddForce(GlobalSettings::BOOSTER_FORCE, engine::ForceMode::Impulse);
        if (auto* car = dynamic_cast<Car*>(target)) {
            // Has to be read before Hit(), which may destroy the car, so the score can tell a car
            // that was already destroyed.
            const bool wasDestroyed = car->isDestroyed;
            const Vector3 here = transform()->position();
            // The flight ends on the target itself; without a line between them the hit comes along the flight.
            Vector3 along = car->transform()->position() - here;
            if (along.magnitude() < 1e-3f) along = transform()->forward();
            car->Hit(here, along.normalized() * 25.0f);
            car->SlowDown();
            ShooterScore::hit(_car.get(), car, wasDestroyed);
        }
    }
    detonate();
}

void Rocket::detonate() {
    if (engine::Transform* body = _bodyTransform.get()) body->gameObject()->SetActive(false);
    if (engine::ParticleSystem* p = _fuseParticles.get()) p->Stop();
    if (engine::ParticleSystem* p = _explosionParticles.get()) p->Play();
    if (engine::AudioSource* s = _explosionAudioSource.get()) s->Play();
    // Stops flight and spin at once, while the object stays active for 2 s so the explosion can
    // finish.
    _isDetonated = true;
    Invoke("disposeInvoker", 2.0f);
}

void Rocket::disposeInvoker() { BoosterAction::poolBack(gameObject()); }

void Rocket::OnDisable() {
    // Keeps a pooled projectile idle until activate() clears the flag.
    _isDetonated = true;
    _target = nullptr;
    _car = nullptr;
    if (engine::Rigidbody* rb = _rigidbody.get()) {
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
    }
}

ENGINE_REGISTER_COMPONENT(Rocket) {
    type.child("Body")
        .child("FuseParticles", "ParticleSystem")
        .child("ExplosionParticles", "ParticleSystem")
        .child("ExplosionSound", "AudioSource")
        .child("LaunchSound", "AudioSource");
}
