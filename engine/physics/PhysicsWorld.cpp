#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxBoxContact.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

struct PhysicsWorld::WakeBox {
    btVector3 min, max;
};

namespace {

// The moved-transform list is shared by every world alive; with more than one, a sync hands back what it does not own.
int g_liveWorlds = 0;

// Bullet asks this when two boxes begin to overlap, not on every step. A pair once accepted stays
// accepted until its proxy is refreshed, which is why layer changes go through
// refreshBroadphaseProxy.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->canCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld* world;
};

// A side without a collider takes the default material. Bullet's contact point has a single
// sliding friction value, and it is filled from the dynamic friction of both sides; static
// friction plays no part here.
void combineMaterials(btManifoldPoint& cp, const Collider* a, const Collider* b) {
    const PhysicMaterial& ma = a ? a->effectiveMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& mb = b ? b->effectiveMaterial() : PhysicMaterial::Default();
    cp.m_combinedFriction =
        PhysicMaterial::Combine(ma.dynamicFriction(), ma.frictionCombine(), mb.dynamicFriction(), mb.frictionCombine());
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness(), ma.bounceCombine(), mb.bounciness(), mb.bounceCombine());
}

// Bullet calls this through a global function pointer for contacts where at least one object
// carries CF_CUSTOM_MATERIAL_CALLBACK. The indices name the child shape or triangle that was hit,
// which is how a compound body finds the right collider's material.
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                    const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // Seams between mesh triangles would otherwise report normals that bump sliding bodies.
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    // Either side may be the mesh. Bullet's helper returns at once when its first object isn't a
    // triangle, so calling it both ways round is enough.
    btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
    combineMaterials(cp, PhysicsWorld::colliderOf(w0->getCollisionObject(), index0),
                     PhysicsWorld::colliderOf(w1->getCollisionObject(), index1));
    return true;
}

// Bullet's own prediction also runs for sleeping bodies and applies its damping (zero here: the bodies apply
// their drag themselves) with a power function per body and step.
class EngineDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
    // Bullet predicts every awake body once more here, only to sweep those that move far in a step; the sweep
    // is for convex shapes alone, so the other bodies only need their hit fraction reset.
    void createPredictiveContacts(btScalar dt) override {
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            body->setHitFraction(1.f);
            if (body->getCcdSquareMotionThreshold() != 0 && body->getCollisionShape()->isConvex())
                createPredictiveContactsInternal(&body, 1, dt);
        }
    }
};

// ---- triggers: overlap only ----
// A trigger needs to know whether it overlaps, never where or how deep: boxes and spheres are tested in closed
// form instead of building contact manifolds (riding sensors touch several road boxes every step).

// Separating axes of two boxes: three face axes of each and the nine edge cross products.
bool boxesOverlap(const btVector3& a, const btTransform& ta, const btVector3& b, const btTransform& tb) {
    // a and b are half extents. Everything is expressed in the first box's axes: t is the offset
    // between centres and R[i][j] is the cosine between axis i of the first and axis j of the
    // second.
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btScalar R[3][3], AbsR[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = A.getColumn(i);
        t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            R[i][j] = ai.dot(B.getColumn(j));
            // Parallel edges have a cross product near zero, where rounding alone could make the
            // test below claim a gap. The small extra keeps such an axis from separating the
            // boxes.
            AbsR[i][j] = std::fabs(R[i][j]) + btScalar(1e-6);
        }
    }
    // Example: two aligned boxes with half extents 1 and centres 2.5 apart on x give 2.5 against
    // about 2.000003, so they are apart. At a distance of 2 they count as overlapping, because
    // only a strictly larger distance separates.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > a[i] + b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j] + b[j])
            return false;
    // The axis is the cross product of edge i and edge j. It isn't normalised, since both sides of
    // the comparison scale by the same length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const btScalar rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Moves the centre into the box's own space and clamps it to find the nearest point of the box.
// With half extents 1, a centre at (3, 0, 0) and radius 2, that point is (1, 0, 0) and 4 <= 4
// counts as a touch. A centre inside the box is its own nearest point, so the distance is zero.
bool sphereMeetsBox(btScalar r, const btVector3& centre, const btVector3& half, const btTransform& box) {
    const btVector3 p = box.invXform(centre);
    btVector3 nearest(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
                      btClamped(p.z(), -half.z(), half.z()));
    return (p - nearest).length2() <= r * r;
}

// Accepts only boxes and spheres: whatever isn't a box is cast to a sphere without a check, so the
// near callback must sort out other shapes first.
bool shapesOverlap(const btCollisionObject* o0, const btCollisionObject* o1) {
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    const btTransform& t0 = o0->getWorldTransform();
    const btTransform& t1 = o1->getWorldTransform();
    const bool box0 = s0->getShapeType() == BOX_SHAPE_PROXYTYPE, box1 = s1->getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (box0 && box1)
        return boxesOverlap(static_cast<const btBoxShape*>(s0)->getHalfExtentsWithMargin(), t0,
                            static_cast<const btBoxShape*>(s1)->getHalfExtentsWithMargin(), t1);
    if (!box0 && !box1) {
        const btScalar r = static_cast<const btSphereShape*>(s0)->getRadius() +
                           static_cast<const btSphereShape*>(s1)->getRadius();
        return (t0.getOrigin() - t1.getOrigin()).length2() <= r * r;
    }
    if (box0)
        return sphereMeetsBox(static_cast<const btSphereShape*>(s1)->getRadius(), t1.getOrigin(),
                              static_cast<const btBoxShape*>(s0)->getHalfExtentsWithMargin(), t0);
    return sphereMeetsBox(static_cast<const btSphereShape*>(s0)->getRadius(), t0.getOrigin(),
                          static_cast<const btBoxShape*>(s1)->getHalfExtentsWithMargin(), t1);
}

class EngineDispatcher final : public btCollisionDispatcher {
public:
    explicit EngineDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&EngineDispatcher::near);
    }
    std::vector<PhysicsWorld::Touch> touches;
    // Steps are counted by the contact tracker; an object whose manifold goes is marked with the coming one.
    int releaseMark = 1;
    void releaseManifold(btPersistentManifold* manifold) override {
        const_cast<btCollisionObject*>(manifold->getBody0())->setUserIndex2(releaseMark);
        const_cast<btCollisionObject*>(manifold->getBody1())->setUserIndex2(releaseMark);
        btCollisionDispatcher::releaseManifold(manifold);
    }

private:
    static void near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        if (!trigger || !bullet::IsBoxOrSphere(o0->getCollisionShape()) || !bullet::IsBoxOrSphere(o1->getCollisionShape())) {
            // Two sleeping (or static) objects are not tested; most pairs are debris asleep on the ground.
            if (!o0->isActive() && !o1->isActive()) return;
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        if (pair.m_algorithm != nullptr) {
            // Left from before a shape change: its manifold would still report the old contact.
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        if (!dispatcher.needsCollision(o0, o1)) return;
        if (shapesOverlap(o0, o1)) static_cast<EngineDispatcher&>(dispatcher).touches.push_back({o0, o1});
    }
};

}  // namespace

// Looks the module up without creating it, so the result can be null; Get creates the world on
// first use.
PhysicsWorld* PhysicsWorld::Find() { return Engine::current().FindModule<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* w = Find()) return *w;
    auto made = std::make_unique<PhysicsWorld>();
    // The raw pointer is taken before the move, which leaves made empty.
    PhysicsWorld* raw = made.get();
    Engine::current().AdoptModule(std::move(made));
    return *raw;
}

PhysicsWorld::PhysicsWorld() {
    ++g_liveWorlds;
    // Bullet reserves room for 4096 manifolds and pair algorithms up front (4 MB); a race keeps a few hundred
    // at a time, and any beyond the pool come from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<EngineDispatcher>(config_.get());
    boxBox_ = std::make_unique<BoxBoxContact::CreateFunc>();
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxBox_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // A moving box's entry in the tree reaches half its own size ahead of it, and the box is put back in the tree,
    // and searched against both trees for new pairs, only once it outgrows that room: a car or a sliding cube every
    // few steps instead of every step. Walking the whole moving tree against the still one every step costs more
    // once knocked-off cubes fly about the track.
    broadphase->m_prediction = 1;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<EngineDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Gravity, drag and the spin cap are applied by the bodies themselves.
    world_->setGravity(btVector3(0, 0, 0));
    // Six passes hold resting stacks and cars and cost far less than Bullet's ten.
    world_->getSolverInfo().m_numIterations = 6;
    // Sleeping and static objects keep their boxes; moved ones are updated one by one.
    world_->setForceUpdateAllAabbs(false);
    // A body still for 0.4 s falls asleep; Bullet's own 2 s keeps settled debris in the step for no visible gain.
    gDeactivationTime = 0.4f;
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gContactAddedCallback = &onContactAdded;
    contacts_ = std::make_unique<ContactTracker>(*this);
}

PhysicsWorld::~PhysicsWorld() {
    --g_liveWorlds;
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        b->removeFromWorld();
        for (Collider* c : b->children_) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->onBody_ = false;
        }
        b->children_.clear();
        if (b->body_) {
            b->velocity_ = FromBt(b->body_->getLinearVelocity());
            b->angularVelocity_ = FromBt(b->body_->getAngularVelocity());
        }
        b->body_.reset();
        b->world_ = nullptr;
    }
    for (Collider* c : std::vector<Collider*>(standalone_)) {
        world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    bodies_.clear();
    standalone_.clear();
    contacts_.reset();
}

void PhysicsWorld::FixedStep(float dt) { Simulate(dt); }

void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0) return;
    stepping_ = true;
    SyncTransforms();
    stepping_ = false;
    if (materialRevision_ != PhysicMaterial::revision()) refreshMaterials();
    for (Rigidbody* b : bodies_) b->prepareStep(dt, gravity_);
    static_cast<EngineDispatcher*>(dispatcher_.get())->touches.clear();
    world_->stepSimulation(dt, 0, dt);
    for (Rigidbody* b : bodies_)
        if (b->writeBack() && watchesAlone(b)) b->transform()->Unlist();
    parkLostBodies();
    syncedVersion_ = Transform::watchedChangeVersion();
    contacts_->Collect();
    contacts_->Dispatch();
}

void PhysicsWorld::parkLostBodies() {
    // Well below everything that is not thrown about, a falling body can never meet anything again: it stops
    // there instead of falling (and being stepped) for the rest of the scene. Bodies that may not sleep fall on.
    constexpr btScalar kLostDepth = 50;
    for (Rigidbody* b : bodies_) {
        btRigidBody* body = b->body_.get();
        const btBroadphaseProxy* proxy = body != nullptr && b->inWorld_ ? body->getBroadphaseHandle() : nullptr;
        if (proxy == nullptr) continue;
        if (b->isKinematic_) {
            floor_ = std::min(floor_, proxy->m_aabbMin.y());
            continue;
        }
        if (!body->isActive() || body->getActivationState() == DISABLE_DEACTIVATION) continue;
        if (floor_ < kNoFloor && proxy->m_aabbMax.y() < floor_ - kLostDepth && body->getLinearVelocity().y() < 0) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->setActivationState(ISLAND_SLEEPING);
        }
    }
}

void PhysicsWorld::SetGravity(const Vector3& g) { gravity_ = g; }

// The matrix is kept symmetric, so canCollide can test one side only. Ignoring 3 and 5 sets bit 5
// in row 3 and bit 3 in row 5. Layers outside 0 to 31 are skipped, and a call that changes nothing
// returns early to spare the costly refilter, which waits for the next sync.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
    needsRefilter_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignoreMatrix_[a] & (1u << b)) != 0;
}

// The user index says which class the user pointer holds, so it has to be checked before the cast.
// For a body the answer depends on the shape in use: none or the empty one has no collider, a
// single plain shape belongs to the first child, and a compound is looked up by child index.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    if (o == nullptr) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    if (b->usedShape_ == nullptr || b->usedShape_ == b->empty_.get()) return nullptr;
    // Children added since the last build sit after the compound's own, in the same order.
    if (b->usedShape_ != b->compound_.get()) return b->children_.empty() ? nullptr : b->children_[0];
    // Checked against the compound's size, not that of children_, which may already hold colliders
    // the compound lacks. Compound child i must stay in step with children_[i], or hits would name
    // the wrong collider.
    if (childIndex < 0 || childIndex >= b->compound_->getNumChildShapes()) return nullptr;
    return b->children_[childIndex];
}

void PhysicsWorld::markManifoldReleases(int mark) { static_cast<EngineDispatcher*>(dispatcher_.get())->releaseMark = mark; }

const std::vector<PhysicsWorld::Touch>& PhysicsWorld::triggerTouches() const {
    return static_cast<const EngineDispatcher*>(dispatcher_.get())->touches;
}

// For a standalone object the answer is the collider's body_, which is set for a trigger following
// a body and null for a solid collider.
Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    if (o == nullptr) return nullptr;
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->body_;
    return nullptr;
}

// Decides from identity, then layers, then kind. The order matters: ignored layers also silence
// triggers, and the trigger rule comes before the demand for a dynamic body, so a kinematic body
// can still set off a trigger.
bool PhysicsWorld::canCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    if (a->getUserIndex() == 0 || b->getUserIndex() == 0) return true;  // not ours
    Rigidbody* ba = bodyOf(a);
    Rigidbody* bb = bodyOf(b);
    if (ba != nullptr && ba == bb) return false;  // a body's own sensor
    // A body counts as one object here: the layer of its own game object speaks for all its child
    // shapes.
    auto layerOf = [](const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer())->gameObject()->layer();
        return static_cast<Collider*>(o->getUserPointer())->gameObject()->layer();
    };
    int la = layerOf(a), lb = layerOf(b);
    if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && (ignoreMatrix_[la] & (1u << lb)) != 0) return false;
    bool triggerA = a->getUserIndex() == kColliderObject && static_cast<Collider*>(a->getUserPointer())->isTrigger_;
    bool triggerB = b->getUserIndex() == kColliderObject && static_cast<Collider*>(b->getUserPointer())->isTrigger_;
    // At least one side needs a body; two triggers without one, or a trigger and a bare static
    // collider, never pair.
    if (triggerA || triggerB) return ba != nullptr || bb != nullptr;
    // Solid pairs need a body that can be pushed, so kinematic against kinematic or static makes
    // no pair.
    bool dynamicA = a->getUserIndex() == kBodyObject && !ba->isKinematic_;
    bool dynamicB = b->getUserIndex() == kBodyObject && !bb->isKinematic_;
    return dynamicA || dynamicB;
}

// Searches from the collider's own object upwards, so the nearest body wins. Bodies that are
// destroyed or not registered in this world are passed over, and a body further up may then be
// found.
Rigidbody* PhysicsWorld::findBodyFor(const Collider* c) const {
    for (Transform* t = c->transform(); t != nullptr; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb != nullptr && rb->world_ == this && !rb->isDestroyed()) return rb;
        }
    }
    return nullptr;
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->world_ != nullptr) return;
    ++watchRevision_;
    b->world_ = this;
    watch(b->transform(), {b, nullptr});
    bodies_.push_back(b);
    ++bodySet_;
    b->create();
    for (Collider* c : b->GetComponentsInChildren<Collider>()) {
        if (c->world_ != this || findBodyFor(c) != b) continue;
        if (c->isTrigger_ || !c->canBeOnBody()) {
            if (c->isTrigger_) {
                contacts_->ColliderRemoved(c);
                c->body_ = b;
                c->object_->forceActivationState(DISABLE_DEACTIVATION);
            }
            continue;
        }
        if (c->onBody_ && c->body_ == b) continue;
        contacts_->ColliderRemoved(c);
        if (c->onBody_) {
            c->body_->removeChild(c);
        } else {
            removeStandalone(c);
        }
        c->body_ = b;
        c->onBody_ = true;
        b->children_.push_back(c);
    }
    b->shapeDirty_ = true;
    b->rebuildShape();
    b->markSeen();
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (b->world_ != this) return;
    ++watchRevision_;
    for (Collider* c : b->children_) contacts_->ColliderRemoved(c);
    b->removeFromWorld();
    b->velocity_ = FromBt(b->body_->getLinearVelocity());
    b->angularVelocity_ = FromBt(b->body_->getAngularVelocity());
    b->world_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), b));
    std::erase(reshaped_, b);
    unwatch(b->transform(), b);
    ++bodySet_;
    std::vector<Collider*> orphans = std::move(b->children_);
    b->children_.clear();
    if (b->compound_) {
        while (b->compound_->getNumChildShapes() > 0) b->compound_->removeChildShapeByIndex(0);
    }
    b->usedShape_ = nullptr;
    // When the whole object goes, its colliders are about to be switched off too.
    bool goingAway = !b->gameObject()->activeInHierarchy() || b->gameObject()->isPendingDestroy();
    for (Collider* c : orphans) {
        c->body_ = nullptr;
        c->onBody_ = false;
        if (goingAway) continue;
        c->world_ = nullptr;
        AddCollider(c);
    }
    for (Collider* c : standalone_) {
        if (c->body_ != b) continue;
        contacts_->ColliderRemoved(c);
        c->body_ = findBodyFor(c);
    }
    b->body_.reset();
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_ != nullptr) return;
    ++watchRevision_;
    c->world_ = this;
    watch(c->transform(), {nullptr, c});
    Rigidbody* b = findBodyFor(c);
    if (b != nullptr && !c->isTrigger_ && c->canBeOnBody()) {
        c->body_ = b;
        c->onBody_ = true;
        b->children_.push_back(c);
        // Built at the next sync (a car's cubes come one by one); queries sync first, so they see it.
        b->reshapeLater();
        syncNeeded_ = true;
        return;
    }
    c->body_ = c->isTrigger_ ? b : nullptr;
    c->onBody_ = false;
    addStandalone(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    ++watchRevision_;
    contacts_->ColliderRemoved(c);
    if (c->onBody_) {
        if (c->body_) c->body_->removeChild(c);
    } else if (c->object_) {
        removeStandalone(c);
    }
    c->body_ = nullptr;
    c->onBody_ = false;
    c->world_ = nullptr;
    unwatch(c->transform(), c);
}

// Goes through the full removal so that the collider chooses its home anew. A disabled or dying
// one is only removed.
void PhysicsWorld::ReattachCollider(Collider* c) {
    RemoveCollider(c);
    if (c->isActiveAndEnabled() && !c->isPendingDestroy()) AddCollider(c);
}

void PhysicsWorld::ColliderShapeChanged(Collider* c) {
    c->shapeDirty_ = true;
    syncNeeded_ = true;
    if (c->onBody_ && c->body_) c->body_->reshapeLater();
    else if (c->object_) syncStandalone(c);
}

void PhysicsWorld::addStandalone(Collider* c) {
    c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setUserPointer(c);
    o->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    Vector3 p, s;
    Quaternion q;
    c->shapePose(p, q, s);
    if (s != c->shapeScale_ || !c->shape_) {
        c->shapeScale_ = s;
        c->shapeDirty_ = true;
    }
    o->setCollisionShape(c->ensureShape());
    o->setWorldTransform(ToBt(p, q));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    // A trigger riding on a body must stay awake to meet sleeping statics; the rest sleep like static bodies.
    o->forceActivationState(c->body_ != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!c->isTrigger_) wakeTouching(o);
    if (c->body_ == nullptr) floor_ = std::min(floor_, o->getBroadphaseHandle()->m_aabbMin.y());
    standalone_.push_back(c);
    c->markSeen();
}

// Waking comes first because it reads the object's shape and transform, which are gone after the
// reset.
void PhysicsWorld::removeStandalone(Collider* c) {
    wakeTouching(c->object_.get());
    world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    // The last entry fills the gap, so removing B from A, B, C, D leaves A, D, C. Order isn't
    // kept, and a loop over standalone_ must not call this midway.
    auto it = std::find(standalone_.begin(), standalone_.end(), c);
    if (it != standalone_.end()) {
        *it = standalone_.back();
        standalone_.pop_back();
    }
}

void PhysicsWorld::wakeTouching(btCollisionObject* o) {
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    wakeTouching(o, mn, mx);
}

void PhysicsWorld::wakeLater(const btVector3& mn, const btVector3& mx) {
    // Boxes that touch or nearly touch are looked over as one (an arm's bars move together every frame).
    for (WakeBox& w : wakes_) {
        btVector3 lo = w.min, hi = w.max;
        lo.setMin(mn);
        hi.setMax(mx);
        auto volume = [](const btVector3& a, const btVector3& b) {
            const btVector3 d = b - a;
            return (d.x() + 0.1f) * (d.y() + 0.1f) * (d.z() + 0.1f);
        };
        if (volume(lo, hi) <= 1.5f * (volume(w.min, w.max) + volume(mn, mx))) {
            w.min = lo;
            w.max = hi;
            return;
        }
    }
    wakes_.push_back({mn, mx});
}

void PhysicsWorld::wakePending() {
    for (const WakeBox& w : wakes_) wakeTouching(nullptr, w.min, w.max);
    wakes_.clear();
}

void PhysicsWorld::wakeTouching(btCollisionObject* o, const btVector3& mn, const btVector3& mx) {
    // Bodies asleep on or against it must notice it moved or went.
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && other->getActivationState() == ISLAND_SLEEPING && other->getUserIndex() == kBodyObject)
                other->activate();
            return true;
        }
    } waker;
    waker.self = o;
    btVector3 margin(0.05f, 0.05f, 0.05f);
    world_->getBroadphase()->aabbTest(mn - margin, mx + margin, waker);
}

// ---- sync ----

void PhysicsWorld::SyncTransforms() {
    ++syncPass_;
    syncing_ = true;
    bodiesToSync_.clear();
    collidersToSync_.clear();
    // A layer change is no move: look at everything then (it is rare).
    if (GameObject::layerChanges() != seenLayerChanges_) {
        seenLayerChanges_ = GameObject::layerChanges();
        for (Rigidbody* b : bodies_) visitBody(b);
        for (Collider* c : standalone_) visitStandalone(c);
    }
    for (Rigidbody* b : reshaped_) visitBody(b);
    reshaped_.clear();
    moved_.clear();
    Transform::TakeMovedWatched(moved_);
    std::vector<Transform*> othersMoves;
    for (Transform* t : moved_) {
        auto it = watchers_.find(t);
        if (it == watchers_.end()) {
            if (g_liveWorlds > 1) othersMoves.push_back(t);
            continue;
        }
        // Read now, so that a later move above it lists it again.
        t->position();
        for (const Watcher& w : it->second) {
            if (w.body != nullptr) visitBody(w.body);
            else if (w.collider->onBody_) visitBody(w.collider->body_);
            else visitStandalone(w.collider);
        }
    }
    // Listed again for the world that watches it; left unread, it would not be listed by its next move.
    for (Transform* t : othersMoves) t->Watch();
    for (Rigidbody* b : bodiesToSync_) syncBody(b);
    std::vector<Collider*> rehome;
    for (Collider* c : collidersToSync_) {
        if (c->world_ != this || !c->object_) continue;  // a body above took it in
        if (c->transform()->changeVersion() != c->seenVersion_ && !c->isTrigger_ && c->canBeOnBody() &&
            bodyAbove(c) != nullptr) {
            rehome.push_back(c);  // moved under a body
            continue;
        }
        syncStandalone(c);
    }
    syncing_ = false;
    wakePending();
    for (Collider* c : rehome) ReattachCollider(c);
    if (needsRefilter_) refilterPairs();
    syncNeeded_ = false;
    syncedVersion_ = Transform::watchedChangeVersion();
}

void PhysicsWorld::visitBody(Rigidbody* b) {
    if (b == nullptr || b->world_ != this || b->syncPass_ == syncPass_) return;
    b->syncPass_ = syncPass_;
    bodiesToSync_.push_back(b);
}

void PhysicsWorld::visitStandalone(Collider* c) {
    if (c->world_ != this || c->syncPass_ == syncPass_) return;
    c->syncPass_ = syncPass_;
    collidersToSync_.push_back(c);
}

void PhysicsWorld::watch(Transform* t, Watcher w) {
    ++watchRevision_;
    t->Watch();
    watchers_[t].push_back(w);
}

void PhysicsWorld::unwatch(Transform* t, const void* entity) {
    ++watchRevision_;
    auto it = watchers_.find(t);
    if (it == watchers_.end()) return;
    std::erase_if(it->second, [entity](const Watcher& w) {
        return static_cast<const void*>(w.body) == entity || static_cast<const void*>(w.collider) == entity;
    });
    if (it->second.empty()) watchers_.erase(it);
}

bool PhysicsWorld::watchesAlone(Rigidbody* b) {
    // The next sync would only find the body where it put itself (its own colliders ride in its shape).
    if (b->aloneCheckedAt_ == watchRevision_) return b->watchesAlone_;
    b->aloneCheckedAt_ = watchRevision_;
    b->watchesAlone_ = false;
    auto it = watchers_.find(b->transform());
    if (it == watchers_.end()) return false;
    for (const Watcher& w : it->second)
        if (w.body != b && (w.collider == nullptr || !w.collider->onBody_ || w.collider->body_ != b)) return false;
    b->watchesAlone_ = true;
    return true;
}

Rigidbody* PhysicsWorld::bodyAbove(Collider* c) {
    if (c->bodyAboveHierarchy_ != Transform::hierarchyVersion() || c->bodyAboveBodies_ != bodySet_) {
        c->bodyAbove_ = findBodyFor(c);
        c->bodyAboveHierarchy_ = Transform::hierarchyVersion();
        c->bodyAboveBodies_ = bodySet_;
    }
    return c->bodyAbove_;
}

// Cheap enough to call before each query: when nothing is flagged and no watched transform has
// changed, it costs three comparisons.
void PhysicsWorld::SyncIfMoved() {
    if (syncNeeded_ || needsRefilter_ || syncedVersion_ != Transform::watchedChangeVersion()) SyncTransforms();
}

int PhysicsWorld::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

// Values below 1 become 1, so the solver makes at least one pass.
void PhysicsWorld::SetSolverIterations(int iterations) { world_->getSolverInfo().m_numIterations = std::max(1, iterations); }

void PhysicsWorld::syncBody(Rigidbody* b) {
    GameObject* go = b->gameObject();
    if (go->layer() != b->seenLayer_) {
        if (b->seenLayer_ >= 0 && b->inWorld_) world_->refreshBroadphaseProxy(b->body_.get());
        b->seenLayer_ = go->layer();
    }
    Transform* bt = b->transform();
    bool moved = bt->changeVersion() != b->seenVersion_;
    // A teleport re-checks every child too (a scale may have come with it).
    bool childMoved = moved;
    std::vector<Collider*> leaving;
    if (!moved) {
        for (Collider* c : b->children_) {
            if (!c->chainMoved(bt)) continue;
            childMoved = true;
            if (c->transform() != bt && bodyAbove(c) != b) leaving.push_back(c);
        }
    }
    for (Collider* c : leaving) ReattachCollider(c);
    if (moved) b->teleportFromTransform();
    if (b->shapeDirty_ || childMoved) b->rebuildShape();
    if (moved || childMoved) b->markSeen();
}

void PhysicsWorld::syncStandalone(Collider* c) {
    btCollisionObject* o = c->object_.get();
    if (c->gameObject()->layer() != c->seenLayer_) {
        if (c->seenLayer_ >= 0) world_->refreshBroadphaseProxy(o);
        c->seenLayer_ = c->gameObject()->layer();
    }
    if (c->transform()->changeVersion() == c->seenVersion_ && !c->shapeDirty_) return;
    if (c->isTrigger_) {
        Rigidbody* follows = bodyAbove(c);
        if (follows != c->body_) contacts_->ColliderRemoved(c);
        c->body_ = follows;
    }
    Vector3 p, s;
    Quaternion q;
    c->shapePose(p, q, s);
    if (s != c->shapeScale_) c->shapeDirty_ = true;
    btVector3 wasMin, wasMax;
    if (!c->isTrigger_) o->getCollisionShape()->getAabb(o->getWorldTransform(), wasMin, wasMax);
    o->setWorldTransform(ToBt(p, q));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    if (c->shapeDirty_) {
        // A new shape needs fresh pair algorithms.
        world_->removeCollisionObject(o);
        c->shapeScale_ = s;
        o->setCollisionShape(c->ensureShape());
        world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else if (!stepping_ || !o->isActive()) {
        // Right before a step the simulation updates the boxes of active objects itself.
        world_->updateSingleAabb(o);
    }
    if (!c->isTrigger_) {
        // Bodies resting where it was and where it is now.
        btVector3 isMin, isMax;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), isMin, isMax);
        wakeLater(wasMin, wasMax);
        wakeLater(isMin, isMax);
        if (!syncing_) wakePending();
    }
    // Triggers riding a body go where the body goes.
    if (c->body_ == nullptr && o->getBroadphaseHandle() != nullptr)
        floor_ = std::min(floor_, o->getBroadphaseHandle()->m_aabbMin.y());
    c->markSeen();
}

// Contact points that persist keep the friction and bounce computed when they were made. A change
// to any material therefore writes both again into all current points, so a body already at rest
// on a surface feels it too.
void PhysicsWorld::refreshMaterials() {
    materialRevision_ = PhysicMaterial::revision();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& cp = m->getContactPoint(j);
            combineMaterials(cp, colliderOf(m->getBody0(), cp.m_index0), colliderOf(m->getBody1(), cp.m_index1));
        }
    }
}

// Refreshes each object in the world, so the cost grows with the scene; the flag limits it to one
// run per sync, however many layer pairs changed.
void PhysicsWorld::refilterPairs() {
    needsRefilter_ = false;
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) world_->refreshBroadphaseProxy(objects[i]);
}

}  // namespace engine
