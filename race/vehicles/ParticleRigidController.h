#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Marks a cube's debris and keeps the cube object it stands for while the cube is away.
class ParticleRigidController : public engine::Component {
    ENGINE_COMPONENT(ParticleRigidController)
public:
    engine::Ref<engine::GameObject> particleTransform;
};
