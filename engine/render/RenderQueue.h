#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Mesh;
class Material;

/// One mesh drawn with one material at one pose.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    bool receiveShadows = true;
    /// Distance along the camera's forward axis (blended draws go back to front).
    float depth = 0;
};

/// Consecutive items that share mesh, material and shadow flag: one instanced draw.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool receiveShadows = true;
    int first = 0;  ///< into RenderQueue::matrices()
    int count = 0;
};

/// What one camera (or the shadow pass) draws this frame, grouped into instanced batches: renderers sharing
/// a mesh and a material cost one draw call however many there are.
class RenderQueue {
public:
    void Clear();
    void Add(const DrawItem& item) { items_.push_back(item); }
    /// Sorts (opaque by material and mesh, blended back to front) and groups into batches. A depth-only queue
    /// (the shadow pass) leaves blended items out and groups by mesh alone, since materials do not matter there.
    void Build(bool depthOnly = false);

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& transparent() const { return transparent_; }
    const std::vector<Matrix4x4>& matrices() const { return matrices_; }
    bool empty() const { return items_.empty(); }

private:
    void group(std::vector<std::uint32_t>::const_iterator from, std::vector<std::uint32_t>::const_iterator to,
               std::vector<DrawBatch>& out, bool byMeshOnly);
    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> order_;
    std::vector<DrawBatch> opaque_, transparent_;
    std::vector<Matrix4x4> matrices_;
};

}  // namespace engine
