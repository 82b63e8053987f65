#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

/// One piece of a breakable obstacle's broken model, with the rest pose it is put back to.
class ObstacleParticleData {
public:
    explicit ObstacleParticleData(engine::Transform* transform);

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Local position when the obstacle was created.
    engine::Vector3 _localPosition;

    /// Where the piece is now, in its parent's space.
    engine::Vector3 localPosition() const;
    /// Back to the recorded position with identity rotation, unit scale and no motion.
    void reset();
};
