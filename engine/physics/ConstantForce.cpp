#include "engine/physics/ConstantForce.h"

#include "engine/physics/Rigidbody.h"

namespace engine {

void ConstantForce::FixedUpdate() {
    // A zone destroyed this frame must not push on the way out.
    if (isPendingDestroy() || gameObject()->isPendingDestroy()) return;
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr || body->isPendingDestroy()) return;
    body->AddForce(force);
    body->AddRelativeForce(relativeForce);
    body->AddTorque(torque);
    body->AddRelativeTorque(relativeTorque);
}

}  // namespace engine
