/*
 * Turns the collected draw items into instanced batches by sorting an array of indices and copying
 * the matrices out in that order, so each batch is one unbroken run of matrices(). The order of
 * use is Clear, Add, Build, then read; items added after Build stay out of the batches until it
 * runs again.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void RenderQueue::Clear() {
    items_.clear();
    order_.clear();
    opaque_.clear();
    transparent_.clear();
    matrices_.clear();
}

void RenderQueue::Build(bool depthOnly) {
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    auto split = std::stable_partition(order_.begin(), order_.end(),
                                       [&](std::uint32_t i) { return !items_[i].material->isTransparent(); });
    // The erase invalidates split, so it is set to the new end, which also leaves the blended
    // range empty.
    if (depthOnly) order_.erase(split, order_.end()), split = order_.end();
    std::sort(order_.begin(), split, [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem &x = items_[a], &y = items_[b];
        if (depthOnly) return x.mesh->id() != y.mesh->id() ? x.mesh->id() < y.mesh->id() : a < b;
        if (x.material->renderQueue() != y.material->renderQueue()) return x.material->renderQueue() < y.material->renderQueue();
        if (x.material->id() != y.material->id()) return x.material->id() < y.material->id();
        if (x.mesh->id() != y.mesh->id()) return x.mesh->id() < y.mesh->id();
        if (x.receiveShadows != y.receiveShadows) return x.receiveShadows;
        // Equal keys fall back to the order of adding, which std::sort alone would not keep.
        return a < b;
    });
    std::stable_sort(split, order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const DrawItem &x = items_[a], &y = items_[b];
        if (x.material->renderQueue() != y.material->renderQueue()) return x.material->renderQueue() < y.material->renderQueue();
        // Within one renderQueue the farther item comes first: depth 30 is drawn before depth 10.
        return x.depth > y.depth;
    });
    matrices_.clear();
    matrices_.reserve(items_.size());
    opaque_.clear();
    transparent_.clear();
    group(order_.cbegin(), split, opaque_, depthOnly);
    group(split, order_.cend(), transparent_, false);
}

void RenderQueue::group(std::vector<std::uint32_t>::const_iterator from, std::vector<std::uint32_t>::const_iterator to,
                        std::vector<DrawBatch>& out, bool byMeshOnly) {
    for (auto it = from; it != to; ++it) {
        const DrawItem& d = items_[*it];
        // Items A, A, B yield batches with first 0, count 2 and first 2, count 1. When grouping by
        // mesh only, the batch carries its first item's material.
        if (out.empty() || out.back().mesh != d.mesh || (!byMeshOnly && out.back().material != d.material) ||
            out.back().receiveShadows != d.receiveShadows || out.back().first + out.back().count != static_cast<int>(matrices_.size())) {
            out.push_back({d.mesh, d.material, d.receiveShadows, static_cast<int>(matrices_.size()), 0});
        }
        matrices_.push_back(d.model);
        ++out.back().count;
    }
}

}  // namespace engine
