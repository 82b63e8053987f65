#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

class btBoxShape;
class btPersistentManifold;
class btTransform;

namespace engine {

/// Contacts of two boxes. Most pairs in a race are a small box on a face of a much larger one (debris on the
/// road and the ground): its corners below that face are the contacts, found without the general separating-axis
/// search and face clipping, which the simulation's own test runs for every other pair.
class BoxBoxContact final : public btActivatingCollisionAlgorithm {
public:
    BoxBoxContact(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                  const btCollisionObjectWrapper* body1);
    ~BoxBoxContact() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    /// The corners of `small` that reach below the face of `large` it lies over, when that face alone decides
    /// the contact: the small box sits over the face's inside, clear of its edges, and less than half into it.
    /// Writes the face's outward normal and each corner with its signed distance to the face (negative inside),
    /// at most four; false when the general test must decide.
    static bool CornersOnFace(const btBoxShape& small, const btTransform& smallPose, const btBoxShape& large,
                              const btTransform& largePose, btVector3& normal, btVector3 corners[4],
                              btScalar distances[4], int& count);

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
};

}  // namespace engine
