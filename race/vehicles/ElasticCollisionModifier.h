#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

/// Squash and stretch of a car's body on every collision: a small hop and a spring that settles the body's
/// scale back to its rest value.
class ElasticCollisionModifier : public engine::Component {
    ENGINE_COMPONENT(ElasticCollisionModifier)
public:
    static constexpr float kHitSpring = -0.075f;
    static constexpr float kHopImpulse = 4.5f;

    float elasticity = 0.8f;
    float strength = 0.1f;
    float desireScale = 1.0f;
    /// Spring velocity.
    float py = 0.0f;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
