/*
 * Draws a mesh in one pass: GL objects are made on first use, textures whose owner is gone are
 * dropped, the whole mesh is uploaded, and then each non-empty command becomes one indexed draw.
 * Every path that touches GL goes through init() first, and ready_ also tells the destructor
 * whether there is anything to delete. Textures are cached by id and uploaded again when their
 * version changes. Blending, scissor and depth writes are changed for the pass and set back at its
 * end.
 */
#include "engine/ui/gl/UiGlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureUpload.h"
#include "engine/ui/UiMesh.h"

namespace engine {

UiGlRenderer::UiGlRenderer() = default;

UiGlRenderer::~UiGlRenderer() {
    if (!ready_) return;
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiGlRenderer::init() {
    // A failed shader build is remembered, so it is logged once and later draws return early
    // instead of compiling again each frame.
    if (ready_ || failed_) return ready_;
    try {
        program_.Build(GlShaders::uiVertex(), GlShaders::uiFragment());
    } catch (const std::runtime_error& e) {
        Log::Error(std::string("UI shader: ") + e.what());
        failed_ = true;
        return false;
    }
    uScreen_ = program_.Uniform("uScreen");
    uTex_ = program_.Uniform("uTex");
    uSaturation_ = program_.Uniform("uSaturation");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this element buffer binding, and each attribute pointer below
    // records the buffer bound to GL_ARRAY_BUFFER at that moment, so both buffers must be bound
    // after the vertex array and before the pointers are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: the shader receives 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ready_ = true;
    return true;
}

unsigned UiGlRenderer::textureFor(const std::shared_ptr<Texture>& texture) {
    auto* t2 = dynamic_cast<Texture2D*>(texture.get());
    // A null texture, one that is not a Texture2D and one with no pixels all fall back to the
    // white texel, so a command always has something to bind.
    if (t2 == nullptr || t2->width() == 0 || t2->height() == 0) return white_;
    CachedTexture& c = textures_[t2->id()];
    if (c.name != 0 && c.version == t2->version()) return c.name;
    if (c.name == 0) glGenTextures(1, &c.name);
    // Held weakly, so the cache does not keep a texture alive; purge() deletes the GL name once
    // the owner has expired.
    c.owner = texture;
    c.version = t2->version();
    glBindTexture(GL_TEXTURE_2D, c.name);
    GlTextureUpload::Upload(*t2);
    GLint filter = t2->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = t2->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return c.name;
}

void UiGlRenderer::purge() {
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

void UiGlRenderer::Draw(const UiMesh& mesh, RenderTexture* target, int width, int height) {
    if (mesh.empty() || width <= 0 || height <= 0) return;
    // A target's framebuffer belongs to the render backend; without one that draws, there is nothing to draw into.
    RenderBackend& backend = RenderBackend::current();
    if (target != nullptr && !backend.drawsPixels()) return;
    if (!init()) return;
    purge();
    if (target != nullptr) backend.BindTarget(target);
    else glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that coverage adds up in the destination: 0.5 over
    // 0.5 gives 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STREAM_DRAW);
    // With no depth test, command order is paint order: later commands cover earlier ones.
    for (const UiDrawCommand& c : mesh.commands) {
        if (c.indexCount == 0) continue;
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The origin is truncated and the size rounded to whole pixels: x 10.7 becomes 10,
            // width 10.6 becomes 11.
            glScissor(static_cast<GLint>(c.clipRect.x), static_cast<GLint>(c.clipRect.y),
                      static_cast<GLsizei>(c.clipRect.width + 0.5f), static_cast<GLsizei>(c.clipRect.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(c.texture));
        glUniform1f(uSaturation_, c.saturation);
        // With an element buffer bound, the last argument is a byte offset into it: firstIndex 6
        // starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask too, so leaving it off would stop later depth clears.
    glDepthMask(GL_TRUE);
    if (target != nullptr) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
