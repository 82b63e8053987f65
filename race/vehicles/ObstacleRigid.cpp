/*
 * Gives a moving obstacle its contact effects. Awake caches the body, collider and optional sound
 * source; the two physics callbacks forward to virtual reaction methods, so a subclass can change
 * a reaction without touching the callbacks.
 */
#include "race/vehicles/ObstacleRigid.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

Vector3 ObstacleRigid::forestallPosition() const {
    engine::Rigidbody* body = _rigidbody.get();
    // This is an offset, not a world position: at 20 units per second it is 3 units along the
    // velocity, and zero without a body.
    return body != nullptr ? body->velocity() * 0.15f : Vector3::zero;
}

void ObstacleRigid::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    _hitAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "HitSound");
}

void ObstacleRigid::OnCollisionEnter(const engine::Collision& collision) { CollisionReaction(collision); }

void ObstacleRigid::OnTriggerEnter(engine::Collider* other) { TriggerReaction(other); }

void ObstacleRigid::CollisionReaction(const engine::Collision& collision) {
    engine::AudioSource* source = _hitAudioSource.get();
    // The isPlaying test keeps repeated hard contacts from restarting the sound.
    if (source != nullptr && collision.impulse.magnitude() > 25.0f && !source->isPlaying()) source->Play();
}

void ObstacleRigid::TriggerReaction(engine::Collider* other) {
    if (other == nullptr || other->CompareTag("BoosterAction")) return;
    engine::Rigidbody* target = other->attachedRigidbody();
    engine::Rigidbody* own = _rigidbody.get();
    if (target == nullptr || own == nullptr) return;
    const Vector3 w = own->velocity();
    const float speed = w.magnitude();
    // Draw order matters for seeded runs: up share, forward share, then the spin.
    const float up = engine::Random::Range(0.1f, 0.2f);
    // Kept in locals because C++ does not fix the order in which operands of one expression are
    // evaluated.
    const float along = engine::Random::Range(0.3f, 0.6f);
    // The push grows with the obstacle's own speed: at 10 it is 1 to 2 upwards and 3 to 6 along
    // its motion, and at standstill nothing.
    target->AddForce(Vector3::up * speed * up + w * along, engine::ForceMode::Impulse);
    target->AddRelativeTorque(Vector3::up * speed * engine::Random::Range(0.3f, 0.5f), engine::ForceMode::Impulse);
}

ENGINE_REGISTER_COMPONENT(ObstacleRigid) { type.base<Obstacle>().optionalChild("HitSound", "AudioSource"); }
