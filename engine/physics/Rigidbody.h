#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

/// A simulated body. Its shape is every solid collider on its object and below (down to another body).
/// Velocities are those of the centre of mass. Forces are gathered and applied at the next step.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Inertia follows from the colliders and the new mass.
    void SetMass(float mass);
    /// Centre of mass in the object's frame: the colliders' centroid until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Diagonal of the inertia tensor, in the body's axes.
    Vector3 inertiaTensor() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// Each step: v ← v · max(0, 1 − drag · dt).
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    /// Moved only by code; pushes dynamic bodies when moved with MovePosition/MoveRotation.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    CollisionDetectionMode collisionDetectionMode() const { return ccdMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// Cars never sleep: a sleeping body ignores a slowly moving ground.
    bool sleepAllowed() const { return sleepAllowed_; }
    void SetSleepAllowed(bool value);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    Vector3 position() const;
    Quaternion rotation() const;
    /// Kinematic: reach this pose over the next step, pushing what is in the way. Dynamic: a teleport.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Collider;

    // Simulation side, run by the world.
    void create();
    void rebuildShape();
    void applyMassAndFlags();
    void addToWorld();
    void removeFromWorld();
    void teleportFromTransform();
    void prepareStep(float dt, const Vector3& gravity);
    /// Puts the simulated pose on the transform; false when the step did not move the body.
    bool writeBack();
    void markSeen();
    // The compound is built again at the world's next sync.
    void reshapeLater();
    void removeChild(Collider* c);
    Vector3 applyInverseInertia(const Vector3& torque) const;
    float stepDelta() const;
    bool poseFromBody() const;
    Vector3 comOffset() const { return hasCom_ ? com_ : autoCom_; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleepAllowed_ = true;
    bool hasCom_ = false;
    Vector3 com_{0, 0, 0};
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode ccdMode_ = CollisionDetectionMode::Discrete;
    Vector3 velocity_{0, 0, 0};         // while not simulated
    Vector3 angularVelocity_{0, 0, 0};  // while not simulated

    // Simulation state, never copied.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    btCollisionShape* usedShape_ = nullptr;
    std::vector<Collider*> children_;  // in the order of the compound's children
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    Vector3 autoCom_{0, 0, 0};
    Vector3 bodyCom_{0, 0, 0};  // the offset the body's frame was placed with
    Vector3 inertia_{1, 1, 1};
    Vector3 dv_{0, 0, 0}, dw_{0, 0, 0};
    bool hasMovePosition_ = false, hasMoveRotation_ = false, moved_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{0, 0, 0, 1};
    Vector3 preStepVelocity_{0, 0, 0};
    bool awakeBeforeStep_ = false;
    unsigned seenVersion_ = ~0u;
    int seenLayer_ = -1;
    unsigned syncPass_ = 0;  // the world's sync that last visited it
    unsigned long long aloneCheckedAt_ = ~0ull;  // the world's watch revision when watchesAlone_ was found
    bool watchesAlone_ = false;
};

}  // namespace engine
