#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    MeshFilter() = default;
    /// A clone shares the mesh until it asks for its own copy.
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        ownCopy_ = false;
    }
    /// The filter's own copy, made from the shared mesh on first use (an empty mesh when there is none).
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { SetSharedMesh(std::move(m)); }

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownCopy_ = false;
};

}  // namespace engine
