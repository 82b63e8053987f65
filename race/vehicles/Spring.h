#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace fennick {

/// A suspension spring on a wheel object: each physics step it casts down its own axis, and pushes its body up
/// by the compression, damped by the compression speed.
class Spring : public engine::Component {
    ENGINE_COMPONENT(Spring)
public:
    /// The body found on the object or its parents.
    engine::Ref<engine::Rigidbody> rb;
    float currentLength = 0.0f;
    float normolizedLength = 0.0f;
    float curLoadCoefficient = 0.0f;
    float preLoad = 0.0f;
    /// Compression speed, length units per second.
    float velocity = 0.0f;
    float restLength = 1.0f;
    float springConstant = 4400.0f;
    float dampingCoefficient = 900.0f;
    /// Also presses the body hit below down.
    bool isApplyForceToDynamic = false;
    bool useSphereCast = false;
    float sphereCastRadius = 0.5f;
    /// Collision layers cast against.
    int layer = ~0;
    engine::Ref<engine::Transform> cachedTransfrom;
    engine::RaycastHit hit;
    engine::Ref<engine::Rigidbody> hitRb;
    bool _isHitObjectIsStatic = true;
    float _previousSpringLength = 0.0f;
    bool isGrounded = false;
    /// Tag of the object hit last.
    std::string surfaceTag;

    const engine::RaycastHit& RaycastHit() const { return hit; }
    engine::Rigidbody* HitRigidbody() const { return hitRb.get(); }
    /// True when the object hit has no body.
    bool IsHitObjectIsStatic();
    bool IsGrounded() const { return currentLength < restLength; }
    const std::string& SurfaceTag() const { return surfaceTag; }
    float CurrentLength() const { return currentLength; }
    /// Current over rest length; also stores the load coefficient.
    float NormalizedLength();

    void Awake() override;
    void FixedUpdate() override;
};

/// Registers `Spring` for content files.
void LinkSpring();

}  // namespace fennick
