#include "engine/physics/BoxBoxContact.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <cmath>

namespace engine {

BoxBoxContact::BoxBoxContact(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                             const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1) {
    if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
}

BoxBoxContact::~BoxBoxContact() {
    if (ownManifold_ && manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

void BoxBoxContact::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ != nullptr && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* BoxBoxContact::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                          const btCollisionObjectWrapper* body0,
                                                                          const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxBoxContact));
    return new (memory) BoxBoxContact(ci, body0, body1);
}

bool BoxBoxContact::CornersOnFace(const btBoxShape& small, const btTransform& smallPose, const btBoxShape& large,
                                  const btTransform& largePose, btVector3& normal, btVector3 corners[4],
                                  btScalar distances[4], int& count) {
    count = 0;
    const btVector3 hs = small.getHalfExtentsWithMargin();
    const btVector3 hl = large.getHalfExtentsWithMargin();
    // The small box in the large one's frame: its centre, and its axes as the columns of r.
    const btVector3 c = largePose.invXform(smallPose.getOrigin());
    const btMatrix3x3 r = largePose.getBasis().transposeTimes(smallPose.getBasis());
    btScalar reach[3];  // half its extent along each axis of the large box
    for (int i = 0; i < 3; ++i)
        reach[i] = std::fabs(r[i][0]) * hs[0] + std::fabs(r[i][1]) * hs[1] + std::fabs(r[i][2]) * hs[2];
    // The face: the one beyond which its centre lies furthest.
    int a = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(c[i]) - hl[i] > std::fabs(c[a]) - hl[a]) a = i;
    const btScalar side = c[a] >= 0 ? btScalar(1) : btScalar(-1);
    const btScalar depth = reach[a] + hl[a] - side * c[a];  // how far it reaches into the face
    if (depth < 0) {
        // Apart along the face's normal, so apart.
        normal = largePose.getBasis().getColumn(a) * side;
        return true;
    }
    // Its centre outside, over the face's inside and clear of its edges.
    if (depth >= reach[a]) return false;
    for (int i = 0; i < 3; ++i)
        if (i != a && std::fabs(c[i]) + reach[i] >= hl[i]) return false;
    // The face's normal must be the shortest way out: sideways through the large box's other faces is longer,
    // and so is the way along each of the small box's own axes.
    for (int i = 0; i < 3; ++i)
        if (i != a && hl[i] + reach[i] - std::fabs(c[i]) < depth) return false;
    const btVector3 small0(r[0][0], r[1][0], r[2][0]), small1(r[0][1], r[1][1], r[2][1]), small2(r[0][2], r[1][2], r[2][2]);
    const btVector3* smallAxes[3] = {&small0, &small1, &small2};
    auto depthAlong = [&](const btVector3& n) {
        const btScalar largeReach = hl[0] * std::fabs(n[0]) + hl[1] * std::fabs(n[1]) + hl[2] * std::fabs(n[2]);
        const btScalar smallReach =
            hs[0] * std::fabs(n.dot(small0)) + hs[1] * std::fabs(n.dot(small1)) + hs[2] * std::fabs(n.dot(small2));
        return largeReach + smallReach - std::fabs(c.dot(n));
    };
    for (int j = 0; j < 3; ++j)
        if (depthAlong(*smallAxes[j]) < depth * btScalar(0.999)) return false;
    // Nor may an edge of one cross an edge of the other there more shallowly; the general test prefers faces
    // unless an edge pair is a twentieth shallower.
    for (int i = 0; i < 3; ++i) {
        btVector3 largeAxis(0, 0, 0);
        largeAxis[i] = 1;
        for (int j = 0; j < 3; ++j) {
            btVector3 n = largeAxis.cross(*smallAxes[j]);
            const btScalar length = n.length();
            if (length < btScalar(1e-5)) continue;
            n /= length;
            if (depthAlong(n) * btScalar(1.05) < depth) return false;
        }
    }
    // The small box's face turned most towards the large one meets it; its corners that reach in are the
    // contacts. Signed distances to the face: its centre's, plus each half extent along the normal.
    const btScalar centre = side * c[a] - hl[a];
    const btScalar along[3] = {side * r[a][0] * hs[0], side * r[a][1] * hs[1], side * r[a][2] * hs[2]};
    int facing = 0;
    for (int j = 1; j < 3; ++j)
        if (std::fabs(r[a][j]) > std::fabs(r[a][facing])) facing = j;
    const btScalar towards = along[facing] > 0 ? btScalar(-1) : btScalar(1);
    const int u = (facing + 1) % 3, v = (facing + 2) % 3;
    for (int k = 0; k < 4; ++k) {
        btScalar sign[3];
        sign[facing] = towards;
        sign[u] = (k & 1) ? 1 : -1;
        sign[v] = (k & 2) ? 1 : -1;
        const btScalar d = centre + sign[0] * along[0] + sign[1] * along[1] + sign[2] * along[2];
        if (d > 0) continue;
        corners[count] = smallPose(btVector3(sign[0] * hs[0], sign[1] * hs[1], sign[2] * hs[2]));
        distances[count] = d;
        ++count;
    }
    normal = largePose.getBasis().getColumn(a) * side;
    return true;
}

void BoxBoxContact::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                     const btDispatcherInfo& info, btManifoldResult* result) {
    if (manifold_ == nullptr) return;
    const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
    const btTransform& t0 = body0->getWorldTransform();
    const btTransform& t1 = body1->getWorldTransform();
    result->setPersistentManifold(manifold_);
    btVector3 normal, corners[4];
    btScalar distances[4];
    int count = 0;
    // A point is given on body 1, with the normal pointing from body 1 to body 0. Only the smaller box can lie
    // on a face of the other.
    const btVector3 h0 = box0->getHalfExtentsWithMargin(), h1 = box1->getHalfExtentsWithMargin();
    const bool firstSmaller = h0.x() * h0.y() * h0.z() <= h1.x() * h1.y() * h1.z();
    if (firstSmaller && CornersOnFace(*box0, t0, *box1, t1, normal, corners, distances, count)) {
        for (int i = 0; i < count; ++i) result->addContactPoint(normal, corners[i] - normal * distances[i], distances[i]);
    } else if (!firstSmaller && CornersOnFace(*box1, t1, *box0, t0, normal, corners, distances, count)) {
        for (int i = 0; i < count; ++i) result->addContactPoint(-normal, corners[i], distances[i]);
    } else {
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        input.m_transformA = t0;
        input.m_transformB = t1;
        btBoxBoxDetector detector(box0, box1);
        detector.getClosestPoints(input, *result, info.m_debugDraw);
    }
    // Points kept from earlier steps that have drifted apart go.
    if (ownManifold_) result->refreshContactPoints();
}

}  // namespace engine
