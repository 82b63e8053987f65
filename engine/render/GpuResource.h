#pragma once

namespace engine {

/// What a backend keeps on the graphics device for one asset (buffers, textures). Owned by the asset, so the
/// device copy goes away with it; the backend decides what the handle holds.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

}  // namespace engine
