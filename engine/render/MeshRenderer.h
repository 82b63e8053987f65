#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

/// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    bool GetLocalBounds(Bounds& out) const override;
    void Collect(RenderQueue& queue, const RenderView* view) override;

protected:
    bool GetLocalBoundsKey(std::uint64_t& id, unsigned& version) const override;

private:
    const Mesh* currentMesh() const;

    // The object's filter, looked up again once it is gone (culling asks for the mesh several times a frame).
    // A copy starts empty: a clone finds its own object's filter.
    struct FilterCache {
        Ref<MeshFilter> filter;
        FilterCache() = default;
        FilterCache(const FilterCache&) {}
        FilterCache& operator=(const FilterCache&) { return *this; }
    };
    mutable FilterCache cache_;
};

}  // namespace engine
