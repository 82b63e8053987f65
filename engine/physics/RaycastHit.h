#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray or sphere cast hit. The references read as null once their target has been destroyed.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    /// The body's transform when the collider has a body, else the collider's.
    Ref<Transform> transform;
};

}  // namespace engine
