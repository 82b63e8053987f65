/*
 * Runs a bomb from throw to explosion and readies it for another use. activate throws it behind
 * the user and starts the fuse; detonateInvoker then runs either when the fuse ends or earlier,
 * from OnTriggerEnter. Whether the body is shown serves as the state: exploding hides it, which
 * blocks a second explosion, and OnDisable shows it again.
 */
#include "race/boosters/BombAction.h"

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "race/boosters/ShooterScore.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

BombAction::BombAction() { registerMethods(); }

// Invoke finds detonateInvoker by its registered name, so a copied bomb registers it too.
BombAction::BombAction(const BombAction& other) : BoosterAction(other) { registerMethods(); }

void BombAction::registerMethods() { RegisterMethod<BombAction>("detonateInvoker", &BombAction::detonateInvoker); }

void BombAction::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    _rigidbody = GetComponent<engine::Rigidbody>();
    _fuseParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "FuseParticles");
    _explosionParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "ExplosionParticles");
    _explosionAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ExplosionSound");
    _launchAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "LaunchSound");
}

bool BombAction::bodyShown() const {
    const engine::Transform* body = _bodyTransform.get();
    return body != nullptr && body->gameObject()->activeSelf();
}

ObstacleRigid* BombAction::throwBehind(BoosterAction& booster, Car& user, engine::Rigidbody* body) {
    const engine::Transform* t = user.transform();
    const Vector3 from = t->position();
    const Vector3 back = t->forward() * -1.0f;
    // The booster is moved before aiming, because the aim is measured from its new position. For a
    // user at the origin facing +z it lands at (0, 1, -2.5), and with no target the impulse is (0,
    // 5, -13.5).
    booster.transform()->SetPosition(from + Vector3::up + back * 2.5f);
    ObstacleRigid* target = booster.getTargetArc(back, from, DISTANCE, ANGLE);
    if (body != nullptr) {
        Vector3 aim = back;
        // forestallPosition is added to the target's position, so the throw aims at an offset
        // point rather than at the target itself.
        if (target != nullptr) aim = (target->transform()->position() + target->forestallPosition() - booster.transform()->position()).normalized();
        body->AddForce(Vector3::up * 5.0f + aim * 13.5f, engine::ForceMode::Impulse);
        body->AddTorque(engine::Random::onUnitSphere(), engine::ForceMode::Impulse);
    }
    return target;
}

void BombAction::activate(Car* user, engine::Transform* /*parent*/) {
    BoosterAction::activate(user, nullptr);
    if (engine::ParticleSystem* p = _fuseParticles.get()) p->Play();
    if (engine::AudioSource* s = _launchAudioSource.get()) s->Play();
    // Without a user the effects still play, but there is no throw and no fuse.
    if (user == nullptr) return;
    _target = throwBehind(*this, *user, _rigidbody.get());
    Invoke("detonateInvoker", kFuseTime);
    user->RemoveActionBooster();
}

void BombAction::OnTriggerEnter(engine::Collider* other) {
    // Ignores contacts before activation and after the explosion, and colliders not named
    // "Trigger".
    if (other == nullptr || other->gameObject()->name() != "Trigger" || !bodyShown() || !_isActivated) return;
    engine::Transform* parent = other->transform()->parent();
    ObstacleRigid* owner = parent != nullptr ? parent->GetComponent<ObstacleRigid>() : nullptr;
    // The bomb starts just behind its own car, whose trigger must not set it off. A trigger whose
    // parent has no ObstacleRigid does set it off.
    if (owner != nullptr && owner == static_cast<ObstacleRigid*>(_car.get())) return;
    // The pending fuse is dropped, as the explosion happens now.
    CancelInvoke("detonateInvoker");
    detonateInvoker();
}

void BombAction::detonateInvoker() {
    if (!bodyShown()) return;
    const Vector3 here = transform()->position();
    Car* user = _car.get();
    if (const ObstacleList* list = neighbours()) {
        // Works on a copy, because the list is shared with the level and the drivers, and a change
        // to it during the hits would break the loop.
        const ObstacleList entries = *list;
        for (const auto& entry : entries) {
            auto* rigid = dynamic_cast<ObstacleRigid*>(entry.get());
            if (rigid == nullptr || rigid == static_cast<ObstacleRigid*>(user)) continue;
            // The limit is strict: an obstacle exactly 6 away is spared. The upward push below is
            // the same at any distance inside it.
            if (!(Vector3::Distance(rigid->transform()->position(), here) < EXPLOSION_DISTANCE)) continue;
            if (engine::Rigidbody* rb = rigid->_rigidbody.get()) rb->AddForce(GlobalSettings::BOOSTER_FORCE, engine::ForceMode::Impulse);
            if (auto* car = dynamic_cast<Car*>(rigid)) {
                // Read before Hit, which may change it, so that the scoring knows whether the car
                // was already destroyed.
                const bool wasDestroyed = car->isDestroyed;
                // The push points away from the bomb with a length of 25 * 0.75 = 18.75, however
                // near the car is.
                car->Hit(here, (car->transform()->position() - here).normalized() * 25.0f * 0.75f);
                car->SlowDown();
                ShooterScore::hit(user, car, wasDestroyed);
            }
        }
    }
    // Only the body is hidden; the bomb's object stays active so that the explosion's particles
    // and sound get two seconds before disposeInvoker.
    if (engine::Transform* body = _bodyTransform.get()) body->gameObject()->SetActive(false);
    if (engine::ParticleSystem* p = _fuseParticles.get()) p->Stop();
    if (engine::ParticleSystem* p = _explosionParticles.get()) p->Play();
    if (engine::AudioSource* s = _explosionAudioSource.get()) s->Play();
    Invoke("disposeInvoker", 2.0f);
}

void BombAction::OnDisable() {
    BoosterAction::OnDisable();
    // A bomb disabled before its fuse ends must not explode later, when it may be in use again.
    CancelInvoke("detonateInvoker");
    _target = nullptr;
    if (engine::Transform* body = _bodyTransform.get()) body->gameObject()->SetActive(true);
    if (engine::Rigidbody* rb = _rigidbody.get()) {
        // Leftover motion would add to the impulse of the next throw.
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
    }
}

ENGINE_REGISTER_COMPONENT(BombAction) {
    // The names match those Awake looks up, so a renamed child has to change in both places.
    type.child("Body")
        .child("FuseParticles", "ParticleSystem")
        .child("ExplosionParticles", "ParticleSystem")
        .child("ExplosionSound", "AudioSource")
        .child("LaunchSound", "AudioSource");
}
