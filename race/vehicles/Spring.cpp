/*
 * Simulates a spring and damper with one downward cast per physics step. The cast sets the current
 * length, its change since the last step gives the speed, and both make the force applied to the
 * body at the spring's origin. The query methods read what the last step stored, so between steps
 * they report that step's contact.
 */
#include "race/vehicles/Spring.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using engine::Vector3;

namespace fennick {

namespace {
/// Surfaces steeper than about 53 degrees give no support.
constexpr float kMinSupport = 0.6f;
}  // namespace

void Spring::Awake() {
    cachedTransfrom = transform();
    rb = GetComponentInParent<engine::Rigidbody>();
    // From rest, not from 0: a first compression speed of restLength / step would kick the body.
    currentLength = restLength;
    _previousSpringLength = restLength;
}

bool Spring::IsHitObjectIsStatic() {
    // Also true when the last cast hit nothing, since hitRb is null then as well.
    _isHitObjectIsStatic = !hitRb;
    return _isHitObjectIsStatic;
}

float Spring::NormalizedLength() {
    normolizedLength = restLength != 0.0f ? currentLength / restLength : 0.0f;
    // Share of the preload range in use: at 0.8 of the rest length with a preLoad of 0.4 the
    // coefficient is 0.5. It is refreshed only by this call, and a zero preLoad gives 0.
    curLoadCoefficient = preLoad != 0.0f ? (1.0f - normolizedLength) / preLoad : 0.0f;
    return normolizedLength;
}

void Spring::FixedUpdate() {
    engine::Transform* t = cachedTransfrom.get();
    if (t == nullptr) return;
    const float dt = engine::Time::fixedDeltaTime();
    const Vector3 up = t->up();
    const Vector3 origin = t->position();

    // Saved before the cast replaces currentLength, as the speed below needs both values.
    _previousSpringLength = currentLength;
    hit = engine::RaycastHit{};
    bool found = false;
    // The sphere starts one radius higher, so its lowest point begins at the origin and the hit
    // distance means the same as for the ray.
    if (useSphereCast)
        found = engine::Physics::SphereCast(origin + up * sphereCastRadius, sphereCastRadius, -up, hit, restLength, layer);
    else
        found = engine::Physics::Raycast(origin, -up, hit, restLength, layer);
    currentLength = found ? hit.distance : restLength;
    // Slope is measured against world up, not the spring's axis. A rejected hit counts as fully
    // extended but still updates hitRb and surfaceTag.
    if (found && Vector3::Dot(hit.normal, Vector3::up) < kMinSupport) currentLength = restLength;
    isGrounded = currentLength < restLength;

    // Negative while the spring is being compressed, which makes the damping term below push
    // upward.
    velocity = dt > 0.0f ? (currentLength - _previousSpringLength) / dt : 0.0f;
    // Looked up on every cast, so a body hit earlier and gone since is never pushed.
    hitRb = found ? hit.rigidbody.get() : nullptr;
    if (found && hit.collider) surfaceTag = hit.collider->gameObject()->tag();

    if (engine::Rigidbody* body = rb.get()) {
        // With the default constants, a spring going from 0.92 to 0.90 in 0.02 s has speed -1 and
        // pushes with 900 + 440 = 1340. At rest length and without movement the force is zero.
        const Vector3 force = up * (-dampingCoefficient * velocity - springConstant * (currentLength - restLength));
        body->AddForceAtPosition(force, origin, engine::ForceMode::Force);
    }
    if (isApplyForceToDynamic && found && restLength != 0.0f) {
        if (engine::Rigidbody* other = hitRb.get())
            other->AddForceAtPosition(-up * springConstant * currentLength / restLength, hit.point, engine::ForceMode::Force);
    }
}

ENGINE_REGISTER_COMPONENT(Spring) {
    type.field("restLength", &Spring::restLength)
        .field("springConstant", &Spring::springConstant)
        .field("dampingCoefficient", &Spring::dampingCoefficient)
        .field("preLoad", &Spring::preLoad)
        .field("isApplyForceToDynamic", &Spring::isApplyForceToDynamic)
        .field("useSphereCast", &Spring::useSphereCast)
        .field("sphereCastRadius", &Spring::sphereCastRadius)
        .field("layer", &Spring::layer);
}

void LinkSpring() { ENGINE_LINK_COMPONENT(Spring); }

}  // namespace fennick
