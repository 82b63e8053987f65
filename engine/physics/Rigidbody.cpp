/*
 * Keeps one Bullet body in step with a game object's transform, settings and colliders. Settings
 * can change before the Bullet body exists; create() and rebuildShape() carry them over, and later
 * setters apply them directly. Forces, torques and pose moves are only queued: prepareStep() turns
 * them into velocities and target poses before the step, and writeBack() copies the result to the
 * transform afterwards. Bullet's pose is that of the centre of mass, so conversions to or from the
 * transform go through bodyCom_. The transform's change version decides which side holds the newer
 * pose.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Compares squared distance, so 1e-10 allows about 1e-5 units of drift. The absolute value of the
// dot product matters because q and -q are the same rotation.
bool samePose(const btTransform& a, const Vector3& p, const Quaternion& q) {
    return (FromBt(a.getOrigin()) - p).sqrMagnitude() < 1e-10f &&
           std::abs(Quaternion::Dot(FromBt(a.getRotation()), q)) > 1.0f - 1e-7f;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Copies settings, and velocities through the getters so that a live source gives its current
// simulated ones. Queued pushes, queued moves, colliders and the Bullet body are not taken over.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      sleepAllowed_(o.sleepAllowed_),
      hasCom_(o.hasCom_),
      com_(o.com_),
      constraints_(o.constraints_),
      ccdMode_(o.ccdMode_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

// The world keeps bare pointers to its bodies, so a body still registered has to leave before its
// memory goes.
Rigidbody::~Rigidbody() {
    if (world_ != nullptr) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody::OnDisable() {
    if (world_ != nullptr) world_->RemoveBody(this);
}

// ---- settings ----

void Rigidbody::SetMass(float mass) {
    // The floor keeps 1 / mass_ finite in AddForce() and keeps Bullet from treating a dynamic body
    // as static, which zero mass would do.
    mass = std::max(mass, 1e-7f);
    // Inertia grows linearly with mass for a fixed shape, so going from 2 to 6 triples the tensor
    // without a rebuild.
    if (mass_ > 0) inertia_ = inertia_ * (mass / mass_);
    mass_ = mass;
    if (body_) applyMassAndFlags();
}

Vector3 Rigidbody::centerOfMass() const { return comOffset(); }

void Rigidbody::SetCenterOfMass(const Vector3& p) {
    hasCom_ = true;
    com_ = p;
    // Collider poses inside the compound are relative to the centre of mass, so a new centre needs
    // a rebuild and not just new mass properties.
    shapeDirty_ = true;
    if (body_) rebuildShape();
}

void Rigidbody::ResetCenterOfMass() {
    hasCom_ = false;
    shapeDirty_ = true;
    if (body_) rebuildShape();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // The Bullet body's origin is the centre of mass itself, so no offset is added here.
    if (poseFromBody()) return FromBt(body_->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * comOffset();
}

Vector3 Rigidbody::inertiaTensor() const { return inertia_; }

void Rigidbody::SetIsKinematic(bool value) {
    // Without this exit, setting the same value again would drop queued moves and pushes and stop
    // the body.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    hasMovePosition_ = hasMoveRotation_ = moved_ = false;
    dv_ = dw_ = Vector3(0, 0, 0);
    if (!body_) return;
    // Pair filtering and the simulation's lists depend on the kind, so the body goes in again.
    removeFromWorld();
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from the gap between these two poses. Closing it
    // keeps the switch from looking like a sudden move.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    applyMassAndFlags();
    addToWorld();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (body_) applyMassAndFlags();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    ccdMode_ = mode;
    if (body_) applyMassAndFlags();
}

void Rigidbody::SetSleepAllowed(bool value) {
    sleepAllowed_ = value;
    if (body_) applyMassAndFlags();
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

// Clears the velocities but not the queued pushes: a force added earlier still wakes the body in
// the next prepareStep().
void Rigidbody::Sleep() {
    if (!body_ || isKinematic_ || !sleepAllowed_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

// ---- velocities and forces ----

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body_) {
        velocity_ = v;
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    // A zero velocity leaves a sleeping body asleep, so code that clears velocities every frame
    // doesn't keep it awake.
    if (v.sqrMagnitude() > 0) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    // The limit is applied here for the getter's sake and again in prepareStep(), after torques
    // have been added.
    Vector3 clamped = Vector3::ClampMagnitude(w, maxAngularVelocity_);
    if (!body_) {
        angularVelocity_ = clamped;
        return;
    }
    body_->setAngularVelocity(ToBt(clamped));
    if (clamped.sqrMagnitude() > 0) body_->activate();
}

float Rigidbody::stepDelta() const { return Engine::current().clock().fixedDeltaTime; }

// Adds to a velocity change that the next prepareStep() applies, so velocity() doesn't show it
// until then. With mass 2 and a step of 0.02, a Force of 10 adds 0.1, an Impulse of 10 adds 5 and
// a VelocityChange of 10 adds 10.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic_) return;
    float invMass = 1.0f / mass_;
    switch (mode) {
        case ForceMode::Force: dv_ += f * (invMass * stepDelta()); break;
        case ForceMode::Acceleration: dv_ += f * stepDelta(); break;
        case ForceMode::Impulse: dv_ += f * invMass; break;
        case ForceMode::VelocityChange: dv_ += f; break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

// Gives the angular acceleration for a torque in world axes. Without a Bullet body it turns the
// torque into the object's axes, divides by the inertia per axis and turns it back: 6 about an
// axis with inertia 3 gives 2.
Vector3 Rigidbody::applyInverseInertia(const Vector3& torque) const {
    if (body_) return FromBt(body_->getInvInertiaTensorWorld() * ToBt(torque));
    Quaternion r = transform()->rotation();
    Vector3 local = Quaternion::Inverse(r) * torque;
    local = Vector3(local.x / inertia_.x, local.y / inertia_.y, local.z / inertia_.z);
    return r * local;
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: dw_ += applyInverseInertia(t) * stepDelta(); break;
        case ForceMode::Acceleration: dw_ += t * stepDelta(); break;
        case ForceMode::Impulse: dw_ += applyInverseInertia(t); break;
        case ForceMode::VelocityChange: dw_ += t; break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    AddForce(f, mode);
    // The lever arm starts at the centre of mass, not the transform's origin. A force (0, 0, 10)
    // applied one unit along x from it gives a torque of (0, -10, 0); a force through the centre
    // gives none.
    AddTorque(Vector3::Cross(p - worldCenterOfMass(), f), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    // Spin adds to the linear velocity away from the centre of mass: at an angular velocity of (0,
    // 2, 0), a point one unit along x moves an extra (0, 0, -2).
    return velocity() + Vector3::Cross(angularVelocity(), p - worldCenterOfMass());
}

// ---- pose ----

bool Rigidbody::poseFromBody() const { return body_ && transform()->changeVersion() == seenVersion_; }

Vector3 Rigidbody::position() const {
    // A pose written by code since the last sync wins over the simulation's.
    if (!poseFromBody()) return transform()->position();
    const btTransform& t = body_->getWorldTransform();
    // Undoes the centre of mass offset: with an unturned body at (0, 3, 0) and bodyCom_ (0, 1, 0),
    // the object is at (0, 2, 0).
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * bodyCom_;
}

Quaternion Rigidbody::rotation() const {
    return poseFromBody() ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

// Only records the request; prepareStep() carries it out. A second call before that step replaces
// the first, and a missing rotation or position is filled in from the current pose.
void Rigidbody::MovePosition(const Vector3& p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

// ---- simulation side ----

void Rigidbody::create() {
    // The empty shape stands in until rebuildShape() has colliders to use, and serves again
    // whenever none are left.
    empty_ = std::make_unique<btEmptyShape>();
    usedShape_ = empty_.get();
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, usedShape_, ToBt(inertia_));
    // Bullet's damping stays off because prepareStep() applies drag itself; both together would
    // slow the body twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBodyObject);
    // Our gravity and no gyroscopic term: the game's torques assume neither.
    body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
    body_->setSleepingThresholds(0.1f, 0.1f);
    bodyCom_ = comOffset();
    body_->setWorldTransform(ToBt(transform()->position() + transform()->rotation() * bodyCom_, transform()->rotation()));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    // Velocities set while there was no Bullet body take effect from here on.
    body_->setLinearVelocity(ToBt(velocity_));
    body_->setAngularVelocity(ToBt(angularVelocity_));
    inWorld_ = false;
    // Makes the first rebuildShape() skip its pose check and run through, which is also what puts
    // the body in the world.
    shapeDirty_ = true;
    seenLayer_ = gameObject()->layer();
}

// Works out each collider's pose relative to the body, returns early if nothing changed, and
// otherwise remakes the shapes, mass properties and centre of mass, then puts the body back in the
// world. The order matters: the compound is emptied before collider shapes are replaced, and the
// centre of mass is settled before children are placed around it.
void Rigidbody::rebuildShape() {
    if (!body_) return;
    Quaternion inv = Quaternion::Inverse(transform()->rotation());
    Vector3 origin = transform()->position();
    size_t n = children_.size();
    std::vector<Vector3> pos(n);
    std::vector<Quaternion> rot(n);
    bool anyDirty = shapeDirty_;
    bool childShapeDirty = false;
    for (size_t i = 0; i < n; ++i) {
        Collider* c = children_[i];
        Vector3 p, s;
        Quaternion q;
        c->shapePose(p, q, s);
        // A changed scale needs a new shape and not only a new pose, so it marks the collider
        // before the early return is considered.
        if (s != c->shapeScale_ || !c->shape_) {
            c->shapeScale_ = s;
            c->shapeDirty_ = true;
        }
        childShapeDirty = childShapeDirty || c->shapeDirty_;
        if (c->transform() == transform()) {
            // On the body's own object: exactly unturned (the product of a rotation and its inverse is not, in
            // floats, and would make a compound of a single box).
            pos[i] = Vector3::Scale(c->shapeCenter(), s);
            rot[i] = Quaternion::identity;
        } else {
            pos[i] = inv * (p - origin);
            rot[i] = inv * q;
        }
    }
    Vector3 com = comOffset();
    if (!anyDirty && !childShapeDirty) {
        // Only a pose check: nothing to do when every child sits where it did.
        bool same = true;
        if (usedShape_ == compound_.get() && compound_ && compound_->getNumChildShapes() == static_cast<int>(n)) {
            // Stored child transforms are relative to the centre of mass, so the same offset is
            // subtracted before comparing.
            for (size_t i = 0; i < n && same; ++i) same = samePose(compound_->getChildTransform(static_cast<int>(i)), pos[i] - com, rot[i]);
        } else if (n == 1 && usedShape_ == children_[0]->shape_.get()) {
            same = (pos[0] - com).sqrMagnitude() < 1e-10f && std::abs(rot[0].w) > 1.0f - 1e-7f;
        } else {
            same = n == 0 && usedShape_ == empty_.get();
        }
        if (same) {
            for (Collider* c : children_) c->recordChain(transform());
            return;
        }
    }
    bool direct = usedShape_ != nullptr && usedShape_ != compound_.get() && usedShape_ != empty_.get();
    if (direct && childShapeDirty) removeFromWorld();  // its shape is about to be replaced
    // The compound points at the colliders' shapes without owning them, so it lets go before
    // ensureShape() can replace any.
    if (compound_) {
        while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    }
    for (Collider* c : children_) c->ensureShape();

    Vector3 oldCom = bodyCom_;
    std::vector<MassProperties::Part> parts(n);
    for (size_t i = 0; i < n; ++i) parts[i] = {children_[i]->shape_.get(), pos[i], rot[i]};
    // The tensor is about the colliders' centroid and is kept when the centre of mass is set by hand.
    MassProperties mp = MassProperties::Compute(mass_, parts);
    autoCom_ = mp.centroid;
    inertia_ = mp.inertia;
    // Read again because the centroid just stored may have moved the centre of mass used for the
    // check above.
    com = comOffset();

    btCollisionShape* shape = empty_.get();
    // A lone unturned collider centred on the centre of mass needs no compound. A box at (0, 1, 0)
    // qualifies when the centre is also (0, 1, 0), but not when the centre was set by hand to the
    // origin.
    if (n == 1 && (pos[0] - com).sqrMagnitude() < 1e-10f && std::abs(rot[0].w) > 1.0f - 1e-7f) {
        shape = children_[0]->shape_.get();
    } else if (n > 0) {
        if (!compound_) compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) compound_->addChildShape(ToBt(pos[i] - com, rot[i]), children_[i]->shape_.get());
        shape = compound_.get();
    }
    if (shape != usedShape_) {
        // Leaving the world drops the overlapping pairs and cached contacts made for the old
        // shape; addToWorld() below starts afresh with the new one.
        removeFromWorld();
        body_->setCollisionShape(shape);
        usedShape_ = shape;
    }
    if ((oldCom - com).sqrMagnitude() > 0) {
        // The body's frame is its centre of mass: keep the object where it is.
        btTransform t = body_->getWorldTransform();
        Quaternion r = FromBt(t.getRotation());
        // Moving the centre from (0, 0, 0) to (0, 0.5, 0) shifts the Bullet origin by half a unit
        // along the body's own y axis, so position() still returns the same point.
        t.setOrigin(ToBt(FromBt(t.getOrigin()) + r * (com - oldCom)));
        body_->setWorldTransform(t);
        body_->setInterpolationWorldTransform(t);
        bodyCom_ = com;
    }
    applyMassAndFlags();
    if (!inWorld_) addToWorld();
    else world_->bulletWorld()->updateSingleAabb(body_.get());
    for (Collider* c : children_) c->recordChain(transform());
    shapeDirty_ = false;
}

// Passes mass, inertia, kind, constraints, continuous detection and sleep settings to Bullet in
// one go. It reads usedShape_, so rebuildShape() calls it after choosing the shape.
void Rigidbody::applyMassAndFlags() {
    int flags = body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        // Setting zero mass makes Bullet mark the body static. That mark is cleared, as a
        // kinematic body must count as one that can move.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        body_->setMassProps(mass_, ToBt(inertia_));
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
    using C = RigidbodyConstraints;
    auto free = [&](C c) { return HasConstraint(constraints_, c) ? 0.0f : 1.0f; };
    // A factor of 0 keeps contact impulses from moving the body along a frozen axis; prepareStep()
    // clears velocity already present there.
    body_->setLinearFactor(btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    body_->setAngularFactor(btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
    if (ccdMode_ != CollisionDetectionMode::Discrete && usedShape_ != empty_.get()) {
        btVector3 mn, mx;
        usedShape_->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = (mx - mn) * 0.5f;
        // Sized by the thinnest half extent, with a lower limit for flat shapes. Half extents of
        // 0.5, 0.5 and 2 give a motion threshold of 0.25 and a swept radius of 0.2.
        float r = std::max(0.01f, std::min({e.x(), e.y(), e.z()}));
        body_->setCcdMotionThreshold(r * 0.5f);
        body_->setCcdSweptSphereRadius(r * 0.4f);
    } else {
        body_->setCcdMotionThreshold(0);
    }
    if (isKinematic_ || !sleepAllowed_) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        // Bullet's plain setActivationState() doesn't leave DISABLE_DEACTIVATION, so the state has
        // to be forced for sleep to work again.
        body_->forceActivationState(ACTIVE_TAG);
    }
}

void Rigidbody::addToWorld() {
    if (inWorld_ || !body_) return;
    world_->bulletWorld()->addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    inWorld_ = true;
    if (isKinematic_ || !sleepAllowed_) body_->forceActivationState(DISABLE_DEACTIVATION);
    body_->activate(true);
}

void Rigidbody::removeFromWorld() {
    if (!inWorld_ || !body_) return;
    world_->bulletWorld()->removeRigidBody(body_.get());
    inWorld_ = false;
}

// Takes a collider out while keeping children_ and the compound's indices aligned. With A, B, C in
// the compound and D added since, removing A leaves C, B in the compound and C, B, D in the list.
void Rigidbody::removeChild(Collider* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it == children_.end()) return;
    size_t i = static_cast<size_t>(it - children_.begin());
    if (usedShape_ == compound_.get() && compound_ && static_cast<int>(i) < compound_->getNumChildShapes()) {
        // Mirrors the compound's swap-with-last so contact indices keep matching colliders; children added
        // since the last build stay after them.
        size_t last = static_cast<size_t>(compound_->getNumChildShapes() - 1);
        compound_->removeChildShapeByIndex(static_cast<int>(i));
        children_[i] = children_[last];
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(last));
        reshapeLater();
        return;
    }
    // Erased before the possible rebuild below, so the rebuild doesn't pick the leaving collider's
    // shape again.
    children_.erase(it);
    reshapeLater();
    // The body may be using this collider's own shape: stop at once.
    if (usedShape_ == c->shape_.get()) rebuildShape();
}

// Places the body where the transform is, as a jump and not a movement. Setting both Bullet poses
// keeps the jump from being read as velocity; a dynamic body keeps its own velocity and is woken.
void Rigidbody::teleportFromTransform() {
    Quaternion r = transform()->rotation();
    bodyCom_ = comOffset();
    btTransform t = ToBt(transform()->position() + r * bodyCom_, r);
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->updateInertiaTensor();
    if (isKinematic_) {
        // A placed kinematic body has not moved: no velocity left over from its last move.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body_->activate();
    }
    if (inWorld_) world_->bulletWorld()->updateSingleAabb(body_.get());
}

void Rigidbody::prepareStep(float dt, const Vector3& gravity) {
    // Taken before the step because writeBack() goes by it: a body that falls asleep during the
    // step still has its last pose written out.
    awakeBeforeStep_ = body_->isActive();
    if (isKinematic_) {
        preStepVelocity_ = Vector3(0, 0, 0);
        if (!hasMovePosition_ && !hasMoveRotation_) return;
        const btTransform& cur = body_->getWorldTransform();
        Quaternion r = hasMoveRotation_ ? moveRotation_ : FromBt(cur.getRotation());
        Vector3 p = hasMovePosition_ ? movePosition_ : FromBt(cur.getOrigin()) - FromBt(cur.getRotation()) * bodyCom_;
        btTransform target = ToBt(p + r * bodyCom_, r);
        // The speed needed to cover the move in one step, measured at the centre of mass: 0.1
        // units in 0.02 seconds is 5 units per second.
        preStepVelocity_ = (FromBt(target.getOrigin()) - FromBt(cur.getOrigin())) / dt;
        // Only the current pose moves: the simulation derives the push from the difference.
        body_->setWorldTransform(target);
        hasMovePosition_ = hasMoveRotation_ = false;
        moved_ = true;
        return;
    }
    if (hasMovePosition_ || hasMoveRotation_) {
        const btTransform& cur = body_->getWorldTransform();
        Quaternion r = hasMoveRotation_ ? moveRotation_ : FromBt(cur.getRotation());
        Vector3 p = hasMovePosition_ ? movePosition_ : FromBt(cur.getOrigin()) - FromBt(cur.getRotation()) * bodyCom_;
        btTransform target = ToBt(p + r * bodyCom_, r);
        body_->setWorldTransform(target);
        // Unlike the kinematic case, both poses move, so a dynamic body jumps to the target and
        // its velocity stays as it was.
        body_->setInterpolationWorldTransform(target);
        body_->updateInertiaTensor();
        body_->activate();
        world_->bulletWorld()->updateSingleAabb(body_.get());
        hasMovePosition_ = hasMoveRotation_ = false;
        // The flag was read before the body was woken; left false, writeBack() would skip the new
        // pose.
        awakeBeforeStep_ = true;
    }
    bool pushed = dv_.sqrMagnitude() > 0 || dw_.sqrMagnitude() > 0;
    if (pushed) {
        body_->activate();
        awakeBeforeStep_ = true;
    }
    if (!body_->isActive()) {
        preStepVelocity_ = Vector3(0, 0, 0);
        return;
    }
    Vector3 v = FromBt(body_->getLinearVelocity());
    Vector3 w = FromBt(body_->getAngularVelocity());
    if (useGravity_) v += gravity * dt;
    // Drag acts after gravity and pushes. Falling from rest with drag 0.5 and a step of 0.02 gives
    // -0.1962 * 0.99, about -0.194. The lower limit of 0 keeps a large drag from reversing the
    // motion: 60 * 0.02 would make the factor -0.2.
    v = (v + dv_) * std::max(0.0f, 1.0f - drag_ * dt);
    w = (w + dw_) * std::max(0.0f, 1.0f - angularDrag_ * dt);
    w = Vector3::ClampMagnitude(w, maxAngularVelocity_);
    using C = RigidbodyConstraints;
    if (HasConstraint(constraints_, C::FreezePositionX)) v.x = 0;
    if (HasConstraint(constraints_, C::FreezePositionY)) v.y = 0;
    if (HasConstraint(constraints_, C::FreezePositionZ)) v.z = 0;
    if (HasConstraint(constraints_, C::FreezeRotationX)) w.x = 0;
    if (HasConstraint(constraints_, C::FreezeRotationY)) w.y = 0;
    if (HasConstraint(constraints_, C::FreezeRotationZ)) w.z = 0;
    body_->setLinearVelocity(ToBt(v));
    body_->setAngularVelocity(ToBt(w));
    // The queue is emptied once applied, so each push counts for a single step.
    dv_ = dw_ = Vector3(0, 0, 0);
    preStepVelocity_ = v;
}

bool Rigidbody::writeBack() {
    if (isKinematic_) {
        // A kinematic body moves only on request, so without one its transform is left alone.
        if (!moved_) return false;
        moved_ = false;
    } else if (!awakeBeforeStep_) {
        return false;
    }
    const btTransform& t = body_->getWorldTransform();
    Quaternion r = FromBt(t.getRotation());
    transform()->SetPositionAndRotation(FromBt(t.getOrigin()) - r * bodyCom_, r);
    // Records the transform's version after the write, so that this write isn't taken for a move
    // made by code.
    markSeen();
    return true;
}

// Puts off the rebuild so that several collider changes can share one. The same body can be queued
// more than once; outside a world only the flag is set.
void Rigidbody::reshapeLater() {
    shapeDirty_ = true;
    if (world_ != nullptr) world_->reshaped_.push_back(this);
}

void Rigidbody::markSeen() {
    transform()->position();
    seenVersion_ = transform()->changeVersion();
}

}  // namespace engine
