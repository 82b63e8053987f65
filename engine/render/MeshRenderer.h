#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

/// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    bool GetLocalBounds(Bounds& out) const override;
    void Collect(RenderQueue& queue, const RenderView* view) override;

private:
    const Mesh* currentMesh() const;
};

}  // namespace engine
