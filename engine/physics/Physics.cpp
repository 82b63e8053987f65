#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Rays and sweeps this long stand for "unbounded".
constexpr float kLongest = 1.0e5f;

struct QueryFilter {
    int mask;
    bool hitTriggers;
    const Collider* skip;

    bool accepts(const Collider* c) const {
        if (c == nullptr || c == skip || !c->isSimulated()) return false;
        if (c->isTrigger() && !hitTriggers) return false;
        int layer = c->gameObject()->layer();
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
    // Bodies are checked per child collider, when a hit is reported.
    bool acceptsObject(const btCollisionObject* o) const {
        if (o->getUserIndex() == 0) return false;
        if (o->getUserIndex() == PhysicsWorld::kColliderObject) return accepts(PhysicsWorld::colliderOf(o, -1));
        return true;
    }
};

PhysicsWorld* prepared() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (w != nullptr) w->SyncIfMoved();
    return w;
}

bool hitsTriggers(QueryTriggerInteraction q, const PhysicsWorld* w) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::Collide) return true;
    return w == nullptr || w->queriesHitTriggers();
}

int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

/// The broad-phase test every query callback shares.
bool acceptsProxy(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    return filter.acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

/// The collider a ray or sweep result names, or null when the filter refuses it or the query starts inside it
/// (a convex shape reports the one the query starts in at fraction zero).
Collider* acceptedHit(const QueryFilter& filter, const btCollisionObject* object,
                      const btCollisionWorld::LocalShapeInfo* shape, btScalar fraction) {
    Collider* c = PhysicsWorld::colliderOf(object, childIndex(shape));
    return filter.accepts(c) && fraction > 0 ? c : nullptr;
}

void fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal).normalized();
    hit.distance = distance;
    hit.collider = c;
    Rigidbody* rb = c->attachedRigidbody();
    hit.rigidbody = rb;
    hit.transform = rb ? rb->transform() : c->transform();
}

float finiteLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : kLongest; }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsProxy(filter, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = acceptedHit(filter, r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction);
        if (c == nullptr) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    Collider* collider = nullptr;
};

struct AllRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        btVector3 point, normal;
    };
    AllRay(const btVector3& from, const btVector3& to, const QueryFilter& f) : from(from), to(to), filter(f) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsProxy(filter, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = acceptedHit(filter, r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction);
        if (c == nullptr) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto it = hits.find(c);
        if (it == hits.end() || r.m_hitFraction < it->second.fraction)
            hits[c] = {r.m_hitFraction, from.lerp(to, r.m_hitFraction), normal};
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every collider counts
    }
    btVector3 from, to;
    QueryFilter filter;
    std::unordered_map<Collider*, Hit> hits;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsProxy(filter, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = acceptedHit(filter, r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction);
        if (c == nullptr) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    Collider* collider = nullptr;
};

struct Overlap : btCollisionWorld::ContactResultCallback {
    Overlap(const btCollisionObject* q, const QueryFilter& f, bool first) : query(q), filter(f), firstOnly(first) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (firstOnly && !found.empty()) return false;
        return acceptsProxy(filter, proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool queryIs0 = w0->getCollisionObject() == query;
        Collider* c = PhysicsWorld::colliderOf(queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject(),
                                               queryIs0 ? index1 : index0);
        if (filter.accepts(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* query;
    QueryFilter filter;
    bool firstOnly;
    std::vector<Collider*> found;
};

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { PhysicsWorld::Get().SetQueriesHitTriggers(value); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const Collider* skip) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers, skip);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers, const Collider* skip) {
    PhysicsWorld* w = prepared();
    Vector3 dir = direction.normalized();
    if (w == nullptr || !(maxDistance > 0) || dir.sqrMagnitude() == 0) return false;
    float length = finiteLength(maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(from, to, QueryFilter{layerMask, hitsTriggers(triggers, w), skip});
    w->bulletWorld()->rayTest(from, to, cb);
    if (cb.collider == nullptr || !cb.hasHit()) return false;
    fill(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers, const Collider* skip) {
    std::vector<RaycastHit> out;
    PhysicsWorld* w = prepared();
    Vector3 dir = direction.normalized();
    if (w == nullptr || !(maxDistance > 0) || dir.sqrMagnitude() == 0) return out;
    float length = finiteLength(maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    AllRay cb(from, to, QueryFilter{layerMask, hitsTriggers(triggers, w), skip});
    w->bulletWorld()->rayTest(from, to, cb);
    for (auto& [c, h] : cb.hits) {
        RaycastHit hit;
        fill(hit, c, h.point, h.normal, h.fraction * length);
        out.push_back(std::move(hit));
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers, const Collider* skip) {
    PhysicsWorld* w = prepared();
    Vector3 dir = direction.normalized();
    if (w == nullptr || !(maxDistance > 0) || !(radius > 0) || dir.sqrMagnitude() == 0) return false;
    float length = finiteLength(maxDistance);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), QueryFilter{layerMask, hitsTriggers(triggers, w), skip});
    w->bulletWorld()->convexSweepTest(&sphere, from, to, cb);
    if (cb.collider == nullptr || !cb.hasHit()) return false;
    fill(hit, cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
    return true;
}

namespace {
std::vector<Collider*> overlap(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                               const Collider* skip, bool firstOnly) {
    PhysicsWorld* w = prepared();
    if (w == nullptr || !(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    Overlap cb(&probe, QueryFilter{layerMask, hitsTriggers(triggers, w), skip}, firstOnly);
    w->bulletWorld()->contactTest(&probe, cb);
    return std::move(cb.found);
}
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers, const Collider* skip) {
    return overlap(position, radius, layerMask, triggers, skip, false);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers,
                          const Collider* skip) {
    return !overlap(position, radius, layerMask, triggers, skip, true).empty();
}

}  // namespace engine
