#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Vector3.h"

class btBroadphaseInterface;
class btVector3;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btCollisionAlgorithmCreateFunc;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;
class Transform;

/// The simulation of one Engine, stepped once per physics step of the frame loop. Transforms moved by code reach
/// it before every step and query; bodies write their pose back after the step; contact and trigger events are
/// sent after the step, triggers first.
class PhysicsWorld final : public EngineModule {
public:
    /// The current engine's world, made and handed to the engine on first use.
    static PhysicsWorld& Get();
    /// The current engine's world, or null when none was made.
    static PhysicsWorld* Find();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    /// One step of `dt` now: push moved transforms, integrate, write poses back, send events.
    void Simulate(float dt);
    /// Pushes poses of objects moved by code to the simulation.
    void SyncTransforms();
    /// The same, skipped when no transform moved since the last sync (queries; layer changes wait for the step).
    void SyncIfMoved();
    /// Velocity iterations of the contact solver per step.
    int solverIterations() const;
    void SetSolverIterations(int iterations);

    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    /// Layers that ignore each other never touch or trigger (queries are not affected).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// User index of the simulation objects behind bodies and standalone colliders.
    static constexpr int kBodyObject = 1;
    static constexpr int kColliderObject = 2;

    btDiscreteDynamicsWorld* bulletWorld() const { return world_.get(); }
    /// The collider behind a simulated object and a child index reported with a contact or hit.
    static Collider* colliderOf(const btCollisionObject* object, int childIndex);
    /// The body a simulated object moves with (null for static colliders).
    static Rigidbody* bodyOf(const btCollisionObject* object);
    bool canCollide(const btCollisionObject* a, const btCollisionObject* b) const;

    // Registration, called by the components.
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    /// Trigger flag or shape kind changed: registers it again.
    void ReattachCollider(Collider* collider);
    void ColliderShapeChanged(Collider* collider);
    ContactTracker& contacts() { return *contacts_; }
    /// Pairs of simple shapes, one a trigger, found overlapping in the last step (they have no contact manifold).
    struct Touch {
        const btCollisionObject* a;
        const btCollisionObject* b;
    };
    const std::vector<Touch>& triggerTouches() const;
    /// Objects whose contact manifold is released from now on get this in their second user index.
    void markManifoldReleases(int mark);

private:
    Rigidbody* findBodyFor(const Collider* collider) const;
    // findBodyFor, kept on the collider until the hierarchy or the set of bodies changes.
    Rigidbody* bodyAbove(Collider* collider);
    /// Whether the body and its own colliders are all that watch its transform (looked up again only after
    /// watchers or colliders changed).
    bool watchesAlone(Rigidbody* body);
    // Bodies and colliders by the transform they sit on: a sync visits only those whose transform moved.
    struct Watcher {
        Rigidbody* body;
        Collider* collider;
    };
    void watch(Transform* transform, Watcher watcher);
    void unwatch(Transform* transform, const void* entity);
    void visitBody(Rigidbody* b);
    void visitStandalone(Collider* c);
    void addStandalone(Collider* c);
    void removeStandalone(Collider* c);
    void syncStandalone(Collider* c);
    void syncBody(Rigidbody* b);
    void wakeTouching(btCollisionObject* object);
    void wakeTouching(btCollisionObject* object, const btVector3& aabbMin, const btVector3& aabbMax);
    // Moved static colliders wake what rests against them once the sync has moved them all.
    void wakeLater(const btVector3& aabbMin, const btVector3& aabbMax);
    void wakePending();
    void parkLostBodies();
    void refreshMaterials();
    void refilterPairs();
    friend class Rigidbody;

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;  // the engine's own, with the trigger overlaps
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxBox_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<ContactTracker> contacts_;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> standalone_;
    std::unordered_map<const Transform*, std::vector<Watcher>> watchers_;
    // One sync's work, in the order things moved.
    std::vector<Transform*> moved_;
    std::vector<Rigidbody*> bodiesToSync_;
    std::vector<Collider*> collidersToSync_;
    // Bodies whose compound must be rebuilt (a collider joined or changed size).
    std::vector<Rigidbody*> reshaped_;
    unsigned syncPass_ = 0;
    bool syncing_ = false;
    // The lowest bottom any static or kinematic collider has had; nothing falling below it meets anything.
    // A world without one has no floor, and what falls there may still land on another body.
    static constexpr float kNoFloor = 3.0e38f;
    float floor_ = kNoFloor;
    struct WakeBox;
    std::vector<WakeBox> wakes_;
    unsigned long long seenLayerChanges_ = ~0ull;
    unsigned long long bodySet_ = 0;  // increases whenever a body joins or leaves
    unsigned long long watchRevision_ = 0;  // increases whenever watchers, or the colliders a body holds, change
    Vector3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
    bool needsRefilter_ = false;
    bool syncNeeded_ = true;
    bool stepping_ = false;  // the sync at the start of a step
    unsigned long long syncedVersion_ = 0;
    unsigned materialRevision_ = 0;
    uint32_t ignoreMatrix_[32] = {};
};

}  // namespace engine
