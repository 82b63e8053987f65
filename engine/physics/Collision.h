#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact between two colliders, as seen by one of them. Every field describes the other side. The pointers
/// stay valid for the whole callback even when a handler destroys the other object; keep Refs, not these.
struct Collision {
    Collider* collider = nullptr;
    /// Null when the other collider is static.
    Rigidbody* rigidbody = nullptr;
    /// The other body's object, or the other collider's when it has no body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    /// Total impulse this side received in the step (along the contact normals, so it points towards this side).
    Vector3 impulse;
    /// Velocity of the other side relative to this one, taken before the step resolved the contact.
    Vector3 relativeVelocity;
};

}  // namespace engine
