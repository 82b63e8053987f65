/*
 * Connects a collider component to the physics world and answers geometric queries about its
 * shape. Enabling registers it; disabling or destroying removes it if world_ is set. A changed
 * size or centre goes to the world, or only marks the shape dirty while unregistered. Queries read
 * the current transform and use the cached shape if it fits the scale, else a temporary one, so
 * they also work on an unregistered collider.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
Vector3 absolute(const Vector3& v) { return Vector3(std::abs(v.x), std::abs(v.y), std::abs(v.z)); }
}  // namespace

Collider::Collider() = default;

// Copies only the settings. world_ stays null, so the copy has to be registered on its own, and
// until then its destructor removes nothing.
Collider::Collider(const Collider& o) : Component(o), isTrigger_(o.isTrigger_), material_(o.material_) {}

Collider::~Collider() {
    if (world_ != nullptr) world_->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
    if (world_ != nullptr) world_->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_ != nullptr) world_->ReattachCollider(this);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    // Points already touching keep their combined values until the world refreshes them.
    PhysicMaterial::Touch();
}

const PhysicMaterial& Collider::effectiveMaterial() const {
    return material_ ? *material_ : PhysicMaterial::Default();
}

Rigidbody* Collider::attachedRigidbody() const {
    // body_ is used while registered; otherwise the hierarchy is searched on each call.
    if (world_ != nullptr) return body_;
    return GetComponentInParent<Rigidbody>();
}

void Collider::shapePose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    Transform* t = transform();
    rotation = t->rotation();
    scale = t->lossyScale();
    // The signed scale applies to the centre, so mirroring moves it to the other side, while
    // shapes get absolute scales. Centre (0, 1, 0) at scale (1, 2, 1), unrotated at (5, 0, 0),
    // gives (5, 2, 0).
    position = t->position() + rotation * Vector3::Scale(shapeCenter(), scale);
}

btCollisionShape* Collider::ensureShape() {
    if (!shape_ || shapeDirty_) {
        // Replacing shape_ destroys the old one, so raw pointers from earlier calls must not be
        // used afterwards.
        shape_ = CreateShape(absolute(shapeScale_));
        shapeDirty_ = false;
    }
    return shape_.get();
}

void Collider::markSeen() {
    transform()->position();
    seenVersion_ = transform()->changeVersion();
    seenLayer_ = gameObject()->layer();
}

void Collider::recordChain(const Transform* bodyTransform) {
    chain_.clear();
    // The body's own transform is left out, so moving the whole body is no change; a collider on
    // the body's object has an empty chain.
    for (Transform* t = transform(); t != nullptr && t != bodyTransform; t = t->parent()) {
        t->Watch();
        chain_.push_back({t, t->localPosition(), t->localScale(), t->localRotation()});
    }
}

bool Collider::chainMoved(const Transform* bodyTransform) const {
    size_t i = 0;
    for (const Transform* t = transform(); t != bodyTransform; t = t->parent(), ++i) {
        // Running out of parents means the collider is no longer under the body; running past the
        // record means it sits deeper than before.
        if (t == nullptr || i >= chain_.size()) return true;
        // Vector3's == would not do here, because it ignores steps below 1e-5.
        const ChainLink& l = chain_[i];
        // Exact compares: any write, even a tiny one, is a move.
        if (l.transform != t || !(l.position.x == t->localPosition().x && l.position.y == t->localPosition().y &&
                                  l.position.z == t->localPosition().z) ||
            !(l.rotation.x == t->localRotation().x && l.rotation.y == t->localRotation().y &&
              l.rotation.z == t->localRotation().z && l.rotation.w == t->localRotation().w) ||
            !(l.scale.x == t->localScale().x && l.scale.y == t->localScale().y && l.scale.z == t->localScale().z))
            return true;
    }
    // A shorter chain also counts as moved: two links recorded and one walked gives 1 != 2.
    return i != chain_.size();
}

void Collider::ShapeParametersChanged() {
    if (world_ != nullptr) world_->ColliderShapeChanged(this);
    else shapeDirty_ = true;
}

const btCollisionShape* Collider::shapeFor(const Vector3& scale, std::unique_ptr<btCollisionShape>& temp) const {
    // The caller must keep temp alive as long as it uses the result; temp is left untouched when
    // the cached shape fits.
    if (shape_ && !shapeDirty_ && scale == shapeScale_) return shape_.get();
    temp = CreateShape(absolute(scale));
    return temp.get();
}

Bounds Collider::bounds() const {
    Vector3 p, s;
    Quaternion q;
    shapePose(p, q, s);
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* shape = shapeFor(s, temp);
    btVector3 mn, mx;
    shape->getAabb(ToBt(p, q), mn, mx);
    Bounds b;
    b.SetMinMax(FromBt(mn), FromBt(mx));
    return b;
}

Vector3 Collider::ClosestPointLocal(const Vector3& local, const Vector3& scale) const {
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* shape = shapeFor(scale, temp);
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    return Vector3::Min(Vector3::Max(local, FromBt(mn)), FromBt(mx));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    Vector3 p, s;
    Quaternion q;
    shapePose(p, q, s);
    // Undoes position and rotation only; the scale is passed on, since the local frame is already
    // scaled.
    Vector3 local = Quaternion::Inverse(q) * (position - p);
    return p + q * ClosestPointLocal(local, s);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as a negated test so that NaN is refused too; hit is left untouched whenever false
    // is returned.
    if (!(maxDistance > 0)) return false;
    // An infinite distance times a zero direction component would be NaN.
    if (std::isinf(maxDistance)) maxDistance = 1e6f;
    Vector3 p, s;
    Quaternion q;
    shapePose(p, q, s);
    std::unique_ptr<btCollisionShape> temp;
    // The query only reads the shape.
    auto* shape = const_cast<btCollisionShape*>(shapeFor(s, temp));
    btCollisionObject object;
    object.setCollisionShape(shape);
    btTransform pose = ToBt(p, q);
    object.setWorldTransform(pose);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform tf(btQuaternion::getIdentity(), from), tt(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(tf, tt, &object, shape, pose, cb);
    // A hit at fraction 0, right at the ray's origin, counts as a miss.
    if (!cb.hasHit() || cb.m_closestHitFraction <= 0) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
    // Fraction 0.25 of a maxDistance of 20 gives 5, which is a true length when the direction is a
    // unit vector.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = const_cast<Collider*>(this);
    Rigidbody* rb = attachedRigidbody();
    hit.rigidbody = rb;
    hit.transform = rb ? rb->transform() : transform();
    return true;
}

}  // namespace engine
