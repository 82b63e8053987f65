/*
 * Builds a Bullet triangle mesh shape from stored vertices and indices. SetMesh replaces the data
 * and reports the change; CreateShape then bakes the scale into the vertices and returns a shape
 * that owns its triangles.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// The triangles and seam data must live as long as the shape that reads them.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
    btTriangleInfoMap info;
};

// Bases are built in order and destroyed in reverse, so with MeshStorage first the triangles exist
// before the tree is built over them and outlive it.
class OwningMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStorage{std::move(m), {}}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {
        btGenerateInternalEdgeInfo(this, &info);
    }
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeParametersChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    int count = static_cast<int>(vertices_.size());
    // A trailing incomplete triple is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        mesh->addTriangle(bullet::ToBt(Vector3::Scale(vertices_[a], scale)), bullet::ToBt(Vector3::Scale(vertices_[b], scale)),
                          bullet::ToBt(Vector3::Scale(vertices_[c], scale)));
    }
    // With no valid triangle there is nothing to build a tree over, so the collider gets a shape
    // that touches nothing.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwningMeshShape>(std::move(mesh));
}

}  // namespace engine
