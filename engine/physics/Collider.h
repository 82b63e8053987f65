#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;
namespace engine {
class Transform;
}

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the collision shapes. A solid collider on or below a Rigidbody's object becomes part of that body;
/// one with no body above it is static. A trigger never pushes, it only reports overlaps.
class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    /// Null means the default surface.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    /// The material in force (the default one when none is set).
    const PhysicMaterial& effectiveMaterial() const;

    /// Registered with the simulation (enabled on an active object).
    bool isSimulated() const { return world_ != nullptr; }
    /// The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider (empty at the object's position while it is not simulated).
    Bounds bounds() const;
    /// The point of the collider nearest to `position`; a point inside is returned unchanged.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    /// A ray against this collider alone (it need not be enabled).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape around the collider's centre, for the object's current scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    /// Centre in the object's local space.
    virtual Vector3 shapeCenter() const = 0;
    /// Nearest point in the collider's own frame (centred, scaled); defaults to the box around the shape.
    virtual Vector3 ClosestPointLocal(const Vector3& localPoint, const Vector3& scale) const;
    /// Called by subclasses when a size or centre changes.
    void ShapeParametersChanged();
    /// Static-only kinds (mesh) stay standalone even under a body.
    virtual bool canBeOnBody() const { return true; }

private:
    friend class PhysicsWorld;
    friend class PhysicsContent;
    friend class Rigidbody;
    friend class ContactTracker;

    // World pose of the shape (centre applied).
    void shapePose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    btCollisionShape* ensureShape();
    // The live shape when it fits the scale, else a temporary one in `temp`.
    const btCollisionShape* shapeFor(const Vector3& scale, std::unique_ptr<btCollisionShape>& temp) const;
    void markSeen();
    // A body's child remembers the local poses from its object up to the body's, to notice moves cheaply.
    void recordChain(const Transform* bodyTransform);
    bool chainMoved(const Transform* bodyTransform) const;

    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> material_;

    // Simulation state, never copied.
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;  // owner (compound child) or, for a trigger, the body it follows
    bool onBody_ = false;        // a child shape of body_
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // standalone (static or trigger)
    bool shapeDirty_ = true;
    Vector3 shapeScale_{1, 1, 1};
    unsigned seenVersion_ = ~0u;
    int seenLayer_ = -1;
    unsigned syncPass_ = 0;  // the world's sync that last visited it
    // The body above it, as last found, and the hierarchy and body set it was found in.
    Rigidbody* bodyAbove_ = nullptr;
    unsigned long long bodyAboveHierarchy_ = ~0ull;
    unsigned long long bodyAboveBodies_ = ~0ull;
    std::vector<uint64_t> pairKeys_;  // tracked pairs it is in
    struct ChainLink {
        const Transform* transform;
        Vector3 position, scale;
        Quaternion rotation;
    };
    std::vector<ChainLink> chain_;
};

}  // namespace engine
