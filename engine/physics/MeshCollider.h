#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A static triangle mesh (road pieces). Triangles are index triples into the vertices, in object space.
/// Seams between its triangles do not bump bodies sliding over them.
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    /// Triangles with an index out of range are dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return Vector3(0, 0, 0); }
    bool canBeOnBody() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
