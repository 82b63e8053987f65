#pragma once
#include <functional>
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class GlFilmNoise;
class Material;
class Mesh;
class RenderQueue;
class Texture;
struct DrawBatch;

/// The forward renderer on OpenGL 3.3 core: a shadow map from the directional light, then opaque batches and
/// blended ones, each batch one instanced draw. Needs a current context (the window's).
class GlRenderBackend final : public RenderBackend {
public:
    /// `present` shows a finished frame (the window's buffer swap). Throws std::runtime_error when the
    /// shaders cannot be built.
    explicit GlRenderBackend(std::function<void()> present = {});
    ~GlRenderBackend() override;

    bool drawsPixels() const override { return true; }
    void BeginFrame() override;
    void RenderCamera(const RenderView& view) override;
    void DrawFilmNoise(const RenderView& view, const FilmNoise& noise) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) override;
    void CreateTarget(RenderTexture& target) override;
    void Present() override;

    void BindTarget(RenderTexture* target) override;

    /// The GL texture of a picture or a render target's colour, uploaded or made when needed (a white texel
    /// for null), for overlays that sample it.
    unsigned TextureName(Texture* texture) { return prepareTexture(texture); }

    /// Identifies this backend's context; device handles of an older one are made again.
    static unsigned generation();

private:
    struct MeshHandle;
    void renderShadowMap(const RenderView& view);
    void drawBatches(const std::vector<DrawBatch>& batches, const RenderView& view);
    void drawBatch(const DrawBatch& b, unsigned instanceBuffer);
    void applyMaterial(const Material& m);
    MeshHandle* prepareMesh(const Mesh& mesh);
    unsigned prepareTexture(Texture* tex);
    void uploadInstances(const RenderQueue& queue, unsigned buffer);

    std::function<void()> present_;
    GlProgram surface_, depth_;
    unsigned instanceBuffer_ = 0, shadowInstanceBuffer_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = kShadowMapSize;
    unsigned whiteTex_ = 0;
    bool shadowsReady_ = false;
    std::unique_ptr<GlFilmNoise> film_;  // made at the first film frame
};

}  // namespace engine
