#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GlProgram.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class Texture;

/// Draws UI triangles with OpenGL 3.3 core over the current frame: blended, no depth, scissored to masks.
/// Needs a current context when drawing; device objects are made on the first draw.
class UiGlRenderer final : public UiRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer() override;
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    /// Draws into the screen's framebuffer, or into `target` through the current render backend (skipped when
    /// that backend draws nothing).
    void Draw(const UiMesh& mesh, RenderTexture* target, int width, int height) override;

private:
    struct CachedTexture {
        unsigned name = 0;
        unsigned version = 0;
        std::weak_ptr<Texture> owner;
    };
    bool init();
    unsigned textureFor(const std::shared_ptr<Texture>& texture);
    void purge();

    bool ready_ = false;
    bool failed_ = false;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int uScreen_ = -1, uTex_ = -1, uSaturation_ = -1;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
};

}  // namespace engine
