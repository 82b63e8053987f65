/*
 * Ties a piece's transform to its renderer and body and remembers the local position it had at
 * construction, so that reset can put it back there. The constructor accepts a null transform, and
 * the other methods check theirs first, which leaves such a piece inert.
 */
#include "race/hazards/ObstacleParticleData.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

using engine::Vector3;

ObstacleParticleData::ObstacleParticleData(engine::Transform* transform)
    : _transform(transform),
      meshRenderer(transform != nullptr ? transform->GetComponent<engine::MeshRenderer>() : nullptr),
      rigidbody(transform != nullptr ? transform->GetComponent<engine::Rigidbody>() : nullptr),
      _localPosition(transform != nullptr ? transform->localPosition() : Vector3::zero) {}

Vector3 ObstacleParticleData::localPosition() const {
    engine::Transform* t = _transform.get();
    return t != nullptr ? t->localPosition() : Vector3::zero;
}

void ObstacleParticleData::reset() {
    engine::Transform* t = _transform.get();
    if (t == nullptr) return;
    // Only the position was recorded at construction; rotation and scale go to fixed values,
    // whatever they were then.
    t->SetLocalPositionAndRotation(_localPosition, engine::Quaternion::identity);
    t->SetLocalScale(Vector3::one);
    // Moving the transform does not stop a body, so leftover velocity would carry the piece off
    // again.
    if (engine::Rigidbody* rb = rigidbody.get()) {
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
    }
}
