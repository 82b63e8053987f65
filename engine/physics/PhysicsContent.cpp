#include "engine/physics/PhysicsContent.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void PhysicsContent::Register() {
    ComponentRegistration<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::SetMass)
        .field("drag", &Rigidbody::SetDrag)
        .field("angularDrag", &Rigidbody::SetAngularDrag)
        .field("maxAngularVelocity", &Rigidbody::SetMaxAngularVelocity)
        .field("useGravity", &Rigidbody::SetUseGravity)
        .field("isKinematic", &Rigidbody::SetIsKinematic)
        .field("centerOfMass", &Rigidbody::SetCenterOfMass)
        .field("constraints", &Rigidbody::SetConstraints)
        .field("collisionDetectionMode", &Rigidbody::SetCollisionDetectionMode)
        .field("sleepAllowed", &Rigidbody::SetSleepAllowed);
    ComponentRegistration<Collider>("Collider").field("isTrigger", &Collider::SetIsTrigger);
    ComponentRegistration<BoxCollider>("BoxCollider")
        .base<Collider>()
        .field("center", &BoxCollider::SetCenter)
        .field("size", &BoxCollider::SetSize);
    ComponentRegistration<SphereCollider>("SphereCollider")
        .base<Collider>()
        .field("center", &SphereCollider::SetCenter)
        .field("radius", &SphereCollider::SetRadius);
    ComponentRegistration<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("center", &CapsuleCollider::SetCenter)
        .field("radius", &CapsuleCollider::SetRadius)
        .field("height", &CapsuleCollider::SetHeight)
        .field("direction", &CapsuleCollider::SetDirection);
    ComponentRegistration<MeshCollider>("MeshCollider").base<Collider>();
    ComponentRegistration<ConstantForce>("ConstantForce")
        .field("force", &ConstantForce::force)
        .field("relativeForce", &ConstantForce::relativeForce)
        .field("torque", &ConstantForce::torque)
        .field("relativeTorque", &ConstantForce::relativeTorque);
}

}  // namespace engine
