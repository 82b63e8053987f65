/*
 * Answers ray, sweep and overlap queries against the Bullet world and reports them as colliders.
 * Each query first brings moved transforms into the world, then builds a QueryFilter and hands it
 * to a callback object that Bullet calls for each candidate. The filter works twice: coarsely on
 * broad-phase objects, then on the exact collider once a hit names it. Single raycasts solve boxes
 * and spheres directly, while the other queries use Bullet's own tests. Hits come back as
 * fractions of the segment and are scaled to distances at the end. The remaining functions pass
 * settings on to PhysicsWorld.
 */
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

    // Tells whether a collider counts for the query. Colliders that are null, skipped, not
    // simulated or unwanted triggers fail before the layer is looked at. With the mask ~(1 << 2),
    // layer 2 fails and layer 3 passes.
    bool accepts(const Collider* c) const {
        if (c == nullptr || c == skip || !c->isSimulated()) return false;
        if (c->isTrigger() && !hitTriggers) return false;
        int layer = c->gameObject()->layer();
        // The range test comes first because shifting by a negative number or by 32 and more is
        // undefined.
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
    // Bodies are checked per child collider, when a hit is reported.
    bool acceptsObject(const btCollisionObject* o) const {
        // Objects tagged 0 are refused outright. A lone collider can be judged completely here,
        // which saves the exact test; a body passes, since its children may differ in layer or
        // trigger flag.
        if (o->getUserIndex() == 0) return false;
        if (o->getUserIndex() == PhysicsWorld::kColliderObject) return accepts(PhysicsWorld::colliderOf(o, -1));
        return true;
    }
};

// Every query calls this first, so that it sees objects where their transforms now are. The result
// is null when there is no world, and callers then report no hit.
PhysicsWorld* prepared() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (w != nullptr) w->SyncIfMoved();
    return w;
}

// An explicit choice wins over the world's setting, which decides only for the remaining value.
bool hitsTriggers(QueryTriggerInteraction q, const PhysicsWorld* w) {
    if (q == QueryTriggerInteraction::Ignore) return false;
    if (q == QueryTriggerInteraction::Collide) return true;
    return w == nullptr || w->queriesHitTriggers();
}

// Bullet passes a compound's child number in m_triangleIndex. Without shape info the result is -1,
// the value used here for objects that are a single collider.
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

// The distance must already be in world units, not a fraction. For a collider on a body, the
// transform reported is the body's, not the collider's own.
void fill(RaycastHit& hit, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    hit.point = FromBt(point);
    hit.normal = FromBt(normal).normalized();
    hit.distance = distance;
    hit.collider = c;
    Rigidbody* rb = c->attachedRigidbody();
    hit.rigidbody = rb;
    hit.transform = rb ? rb->transform() : c->transform();
}

// An infinite length would turn the end point into infinity or NaN, so kLongest replaces it.
// Finite lengths pass unchanged, even longer ones: 200000 stays 200000. Callers reject zero,
// negative and NaN lengths before this.
float finiteLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : kLongest; }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {
        // Triangles seen from behind are ignored, so a ray can leave a mesh through its back
        // faces.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return acceptsProxy(filter, proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = acceptedHit(filter, r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction);
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider does not hide an accepted one behind it.
        if (c == nullptr) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    Collider* collider = nullptr;
};

/// The nearest hit of a ray, found by walking the broad phase and solving boxes and spheres in closed form (the
/// simulation's own ray test sweeps a point with an iterative convex cast, many times slower). Objects with any
/// other shape get that general test. A ray that starts inside a shape does not hit it.
class NearestRay final : public btBroadphaseRayCallback {
public:
    // Fills the fields Bullet's tree walk reads from the callback: inverse direction, signs and
    // length. For a delta of (0, 0, -50) the inverse is (large, large, -1), the signs are 0, 0, 1
    // and the length is 50. The delta must not be zero, which Raycast makes sure of by refusing a
    // zero direction.
    NearestRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const QueryFilter& f)
        : world_(world), result_(from, to, f), from_(from), delta_(to - from) {
        btVector3 dir = delta_.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(delta_);
    }

    void Run() {
        // The two zero vectors are the box extents added around the ray, which has no thickness.
        world_.getBroadphase()->rayTest(from_, from_ + delta_, *this, btVector3(0, 0, 0), btVector3(0, 0, 0));
    }
    const ClosestRay& result() const { return result_; }

    // Tests one object whose bounds the ray crosses. The nearest hit does not depend on the
    // visiting order, as each path compares against the same closest fraction in result_.
    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!acceptsProxy(result_.filter, proxy)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (bullet::IsBoxOrSphere(shape)) {
            solve(object, shape, pose, -1);
        } else if (shape->isCompound() && solvableChildren(static_cast<const btCompoundShape*>(shape))) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            // Each child is placed by the body's pose times its own local transform. The index
            // goes along so that the hit can be traced to the collider that child stands for.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                solve(object, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        } else {
            // Bullet's general test reports into the same result_, so it competes with the hits
            // solved here and applies the filter through addSingleResult.
            btTransform a(btQuaternion::getIdentity(), from_), b(btQuaternion::getIdentity(), from_ + delta_);
            btCollisionWorld::rayTestSingle(a, b, object, shape, pose, result_);
        }
        return true;
    }

private:
    static constexpr btScalar kSeam = btScalar(0.01);

    // A single child of another shape sends the whole compound to the general test, so no child is
    // tested twice or left out.
    static bool solvableChildren(const btCompoundShape* c) {
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            if (!bullet::IsBoxOrSphere(c->getChildShape(i))) return false;
        return true;
    }

    // Tests one box or sphere and keeps the hit if it is nearer than the best so far. The caller
    // must have checked the shape type, as whatever is not a box is cast to a sphere.
    void solve(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child) {
        btScalar fraction;
        btVector3 normal;
        const bool isBox = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
        const btVector3 half = isBox ? static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin() : btVector3();
        const btScalar radius = isBox ? 0 : static_cast<const btSphereShape*>(shape)->getRadius();
        bool hit = isBox ? box(half, pose, fraction, normal) : sphere(radius, pose, fraction, normal);
        if (!hit) {
            // A ray along the seam of two road pieces must not slip between them: like the simulation's own
            // test, a ray within a centimetre of a shape meets it.
            const btVector3 seam(kSeam, kSeam, kSeam);
            // Tried only after the exact shape fails, so a direct hit keeps its true distance. A
            // sphere of radius 0.5 is tested again at 0.51 and then catches a ray passing 0.505
            // from its centre. A start inside the exact shape is inside the larger one too and
            // still gives no hit.
            hit = isBox ? box(half + seam, pose, fraction, normal) : sphere(radius + kSeam, pose, fraction, normal);
        }
        // On equal fractions the first hit stays. Written as a negation, the test also drops a NaN
        // fraction.
        if (!hit || !(fraction < result_.m_closestHitFraction)) return;
        Collider* c = PhysicsWorld::colliderOf(object, child);
        // Checked before anything is stored, so a refused child leaves the best hit as it was.
        if (!result_.filter.accepts(c)) return;
        result_.collider = c;
        // hasHit() looks at this pointer. This path does not go through addSingleResult, so the
        // result fields have to be set by hand.
        result_.m_collisionObject = object;
        result_.m_closestHitFraction = fraction;
        result_.m_hitNormalWorld = normal;
        result_.m_hitPointWorld = from_ + delta_ * fraction;
    }

    // Slabs in the box's own frame; the entry face gives the normal.
    bool box(const btVector3& half, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
        // Start and direction move into the box's frame, where its faces lie along the axes. The
        // direction keeps its length, so the t values below are fractions of the whole ray. With
        // half extents of 1, a start at (-5, 0, 0) and d = (10, 0, 0), x gives 0.4 to 0.6; the hit
        // is at 0.4 with normal (-1, 0, 0).
        const btVector3 o = pose.invXform(from_);
        const btVector3 d = pose.getBasis().transpose() * delta_;
        // Starting from 0 and 1 limits the hit to the segment: a box behind the start or past the
        // end fails the enter > leave test, or never sets an axis.
        btScalar enter = 0, leave = 1;
        int axis = -1;
        btScalar side = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these two faces never crosses them, and dividing would blow up. It
            // misses if it runs outside them; otherwise this axis sets no limit.
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (o[i] < -half[i] || o[i] > half[i]) return false;
                continue;
            }
            btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
            // The sign of the entry face: moving up the axis enters through the low face, moving
            // down through the high one.
            btScalar s = -1;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1;
            }
            // The latest entry over the three axes is where the ray is inside all the slabs at
            // once. From an inside start every entry is negative, so axis stays -1.
            if (t0 > enter) {
                enter = t0;
                axis = i;
                side = s;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        if (axis < 0) return false;  // starts inside
        btVector3 local(0, 0, 0);
        local[axis] = side;
        fraction = enter;
        normal = pose.getBasis() * local;
        return true;
    }

    // Solves a*t*t + 2*b*t + c = 0 for the nearer root; with b as half the usual middle term, the
    // factors 2 and 4 drop out. For radius 1, m = (-5, 0, 0) and delta (10, 0, 0): a = 100, b =
    // -50, c = 24, disc = 100 and t = (50 - 10) / 100 = 0.4.
    bool sphere(btScalar radius, const btTransform& pose, btScalar& fraction, btVector3& normal) const {
        const btVector3 m = from_ - pose.getOrigin();
        const btScalar c = m.length2() - radius * radius;
        if (c <= 0) return false;  // starts inside
        const btScalar a = delta_.length2(), b = m.dot(delta_);
        const btScalar disc = b * b - a * c;
        // From outside, b >= 0 means the ray moves away from the centre or square to it, so it
        // cannot come in. A negative disc means its line passes the sphere by.
        if (b >= 0 || disc < 0) return false;
        const btScalar t = (-b - std::sqrt(disc)) / a;
        if (t > 1) return false;
        fraction = t;
        normal = (m + delta_ * t).normalized();
        return true;
    }

    btCollisionWorld& world_;
    ClosestRay result_;
    btVector3 from_, delta_;
};

// Gathers the nearest hit of every accepted collider on the ray, not just the first collider. It
// never lowers the closest fraction, so nothing farther along is cut off.
struct AllRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        btVector3 point, normal;
    };
    AllRay(const btVector3& start, const btVector3& end, const QueryFilter& f) : from(start), to(end), filter(f) {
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
        // One collider can report several hits, for example through several triangles of a mesh.
        // Fractions 0.6 and then 0.4 leave 0.4, whatever order they come in.
        if (it == hits.end() || r.m_hitFraction < it->second.fraction)
            hits[c] = {r.m_hitFraction, from.lerp(to, r.m_hitFraction), normal};
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every collider counts
    }
    btVector3 from, to;
    QueryFilter filter;
    std::unordered_map<Collider*, Hit> hits;
};

// The sweep's counterpart of ClosestRay: a refused hit leaves the sweep at its length, and an
// accepted one shortens it, so the last collider stored is the nearest.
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
        // One collider is enough for a yes or no answer, so the remaining candidates are turned
        // away before their exact test.
        if (firstOnly && !found.empty()) return false;
        return acceptsProxy(filter, proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points that are still slightly apart; only zero distance or less
        // counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either of the two objects, so the collider and its child index are
        // taken from the side that is not the probe.
        bool queryIs0 = w0->getCollisionObject() == query;
        Collider* c = PhysicsWorld::colliderOf(queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject(),
                                               queryIs0 ? index1 : index0);
        // Several contact points can name the same collider, which must appear once in the result.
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
    // Uses Find, unlike the settings above, because without a world there is nothing to bring up
    // to date.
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
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
    // On this and every other false return, hit is left untouched.
    if (w == nullptr || !(maxDistance > 0) || dir.sqrMagnitude() == 0) return false;
    float length = finiteLength(maxDistance);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    NearestRay ray(*w->bulletWorld(), from, to, QueryFilter{layerMask, hitsTriggers(triggers, w), skip});
    ray.Run();
    const ClosestRay& cb = ray.result();
    if (cb.collider == nullptr || !cb.hasHit()) return false;
    // The direction is a unit vector, so fraction times length is the distance: 0.4 of a 50 long
    // ray is 20.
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
    // The hits come out of a hash map in no useful order. Callers get them nearest first; hits at
    // equal distance have no fixed order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Sweeps a sphere along the ray. The distance is how far its centre travels, while the point lies
// on the surface touched: radius 0.5 against a wall 10 ahead gives about 9.5. Colliders the sphere
// already overlaps at the start come at fraction zero, which acceptedHit refuses; OverlapSphere
// finds those.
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
// Does the work of OverlapSphere and CheckSphere with a temporary probe object. The probe is never
// added to the world, so other queries and the simulation do not see it, and it only has to live
// until contactTest returns.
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
    // A member of a local is not moved by a plain return, so the move avoids copying the list.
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
