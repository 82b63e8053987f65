/*
 * Gives out a mesh that belongs to this filter, copied from the shared one once and kept until
 * SetSharedMesh clears the flag.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        ownCopy_ = true;
    } else if (!ownCopy_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->SetName(mesh_->name() + " Instance");
        mesh_ = std::move(copy);
        ownCopy_ = true;
    }
    return mesh_;
}

}  // namespace engine
