#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::currentMesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh().get() : nullptr;
}

bool MeshRenderer::GetLocalBounds(Bounds& out) const {
    const Mesh* m = currentMesh();
    if (!m || m->vertexCount() == 0) return false;
    out = m->bounds();
    return true;
}

void MeshRenderer::Collect(RenderQueue& queue, const RenderView* view) {
    AddDraws(queue, currentMesh(), transform()->localToWorldMatrix(), view);
}

}  // namespace engine
