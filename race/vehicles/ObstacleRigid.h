#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/vehicles/Obstacle.h"

/// An obstacle with a body: pushes what enters its triggers and plays its hit sound on hard contacts.
class ObstacleRigid : public Obstacle {
    ENGINE_COMPONENT(ObstacleRigid)
public:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    /// Source of the child "HitSound"; absent when there is none.
    engine::Ref<engine::AudioSource> _hitAudioSource;

    /// Where the object will be shortly: the lead that mines and bombs aim with.
    engine::Vector3 forestallPosition() const;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// Plays the hit sound for a contact above the impulse threshold.
    virtual void CollisionReaction(const engine::Collision& collision);
    /// Pushes a body that enters one of the object's triggers.
    virtual void TriggerReaction(engine::Collider* other);
};
