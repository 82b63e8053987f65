/*
 * Passes the mesh of the object's filter to the drawing and bounds code of Renderer; bounds, key
 * and draws all get it from currentMesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::currentMesh() const {
    MeshFilter* f = cache_.filter.get();
    // A filter marked for destruction still exists, so a null test alone would keep its mesh in
    // use.
    if (f == nullptr || f->isPendingDestroy()) {
        f = GetComponent<MeshFilter>();
        cache_.filter = f;
    }
    return f ? f->sharedMesh().get() : nullptr;
}

bool MeshRenderer::GetLocalBounds(Bounds& out) const {
    const Mesh* m = currentMesh();
    if (!m || m->vertexCount() == 0) return false;
    out = m->bounds();
    return true;
}

// Another mesh, or new vertices or bounds on the same one, changes the box.
bool MeshRenderer::GetLocalBoundsKey(std::uint64_t& id, unsigned& version) const {
    const Mesh* m = currentMesh();
    id = m ? m->id() : 0;
    // A mesh's version starts at 1, so 0 marks "no mesh" and the key changes when one appears.
    version = m ? m->boundsVersion() : 0;
    return true;
}

void MeshRenderer::Collect(RenderQueue& queue, const RenderView* view) {
    AddDraws(queue, currentMesh(), transform()->localToWorldMatrix(), view);
}

}  // namespace engine
