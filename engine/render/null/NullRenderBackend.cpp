/*
 * Stands in for a renderer by counting draw calls and triangles and by keeping one colour per
 * target. RenderCamera adds up the queues and stores the clear colour, either in the target's
 * NullTarget or in screenColor_; ReadPixels later fills its output with that colour.
 */
#include "engine/render/null/NullRenderBackend.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"

namespace engine {

namespace {
// The casts from gpu to NullTarget are unchecked, so a target's gpu must have been made by this
// backend.
struct NullTarget : GpuResource {
    Color color = Color::black;
};

// Three indices make a triangle, and instances multiply: 36 indices drawn 10 times add 120
// triangles but one draw call.
void count(const std::vector<DrawBatch>& batches, RenderStats& s) {
    for (auto& b : batches) {
        ++s.drawCalls;
        s.triangles += static_cast<int>(b.mesh->triangles().size() / 3) * b.count;
    }
}
}  // namespace

void NullRenderBackend::BeginFrame() { stats_ = {}; }

void NullRenderBackend::RenderCamera(const RenderView& view) {
    ++stats_.cameras;
    if (view.shadows && view.shadowQueue) {
        count(view.shadowQueue->opaque(), stats_);
    }
    if (view.queue) {
        count(view.queue->opaque(), stats_);
        count(view.queue->transparent(), stats_);
    }
    // Other clear flags leave the remembered colour as it was.
    if (view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox) {
        Color c = view.background;
        c.a = 1;
        if (view.target) {
            if (!view.target->gpu) CreateTarget(*view.target);
            static_cast<NullTarget*>(view.target->gpu.get())->color = c;
        } else {
            screenColor_ = c;
        }
    }
}

bool NullRenderBackend::ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) {
    out.clear();
    if (width <= 0 || height <= 0 || x < 0 || y < 0) return false;
    Color c = screenColor_;
    if (source) {
        if (x + width > source->width() || y + height > source->height()) return false;
        if (!source->gpu) CreateTarget(*source);
        c = static_cast<NullTarget*>(source->gpu.get())->color;
    }
    // The cast comes first so that the product is computed in size_t, not int.
    out.assign(static_cast<size_t>(width) * height, Color32(c));
    return true;
}

void NullRenderBackend::CreateTarget(RenderTexture& target) {
    if (!target.gpu) target.gpu = std::make_unique<NullTarget>();
}

}  // namespace engine
