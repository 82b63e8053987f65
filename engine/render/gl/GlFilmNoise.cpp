/*
 * Repaints the pixels already in the bound framebuffer through the film program, with one small
 * texture as the go-between. The constructor builds the program, a vertex array and the texture's
 * sampling state; Draw sizes the texture, sends the uniforms once, then copies and repaints band
 * after band. Depth test, blending and culling are off meanwhile, and at the end Draw turns on
 * only the depth test and depth writes.
 */
#include "engine/render/gl/GlFilmNoise.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/render/FilmNoise.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

GlFilmNoise::GlFilmNoise() {
    program_.Build(GlShaders::filmVertex(), GlShaders::filmFragment());
    // The core profile does not draw without a bound vertex array, even one that holds no
    // attributes.
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &copy_);
    glBindTexture(GL_TEXTURE_2D, copy_);
    // The default minifying filter wants mipmaps; without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFilmNoise::~GlFilmNoise() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &copy_);
}

void GlFilmNoise::Draw(const RenderView& view, const FilmNoise& noise) {
    const GLint x = static_cast<GLint>(view.pixelRect.x), y = static_cast<GLint>(view.pixelRect.y);
    // Adding a half rounds the size to the nearest pixel: 639.5 gives 640, while 0.4 gives 0 and
    // returns before any OpenGL state is touched.
    const GLsizei w = static_cast<GLsizei>(view.pixelRect.width + 0.5f);
    const GLsizei h = static_cast<GLsizei>(view.pixelRect.height + 0.5f);
    if (w <= 0 || h <= 0) return;

    // The picture is copied and drawn back a band at a time, so the copy holds a quarter of it.
    const GLsizei band = (h + kBands - 1) / kBands;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy_);
    if (w != copyWidth_ || band != copyHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, band, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        copyWidth_ = w;
        copyHeight_ = band;
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_.Use();
    glUniform1i(program_.Uniform("uPicture"), 0);
    glUniform2f(program_.Uniform("uOrigin"), static_cast<float>(x), static_cast<float>(y));
    glUniform2f(program_.Uniform("uSize"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(program_.Uniform("uMonochrome"), noise.monochrome ? 1 : 0);
    glUniform3f(program_.Uniform("uTone"), noise.tone.r, noise.tone.g, noise.tone.b);
    glUniform1f(program_.Uniform("uGrain"), noise.grain);
    glUniform1f(program_.Uniform("uGrainSize"), noise.grainSize);
    glUniform2f(program_.Uniform("uGrainOffset"), noise.grainOffset.x, noise.grainOffset.y);
    glUniform1f(program_.Uniform("uScratch"), noise.scratch);
    glUniform1i(program_.Uniform("uScratchCount"), noise.scratchCount);
    // The whole array is sent each time, so slots past the last scratch must be zero.
    float scratches[FilmNoise::kMaxScratches * 4] = {};
    for (int i = 0; i < noise.scratchCount && i < FilmNoise::kMaxScratches; ++i) {
        const FilmNoise::Scratch& s = noise.scratches[static_cast<size_t>(i)];
        scratches[i * 4 + 0] = s.x;
        scratches[i * 4 + 1] = s.width;
        scratches[i * 4 + 2] = s.strength;
        scratches[i * 4 + 3] = s.seed;
    }
    glUniform4fv(program_.Uniform("uScratches[0]"), FilmNoise::kMaxScratches, scratches);
    glUniform1f(program_.Uniform("uBrightness"), noise.brightness);
    glUniform1f(program_.Uniform("uVignette"), noise.vignette);
    const int pictureScale = program_.Uniform("uPictureScale");
    glBindVertexArray(vao_);
    // With h = 10 a band is (10 + 3) / 4 = 3 rows, so bands start at 0, 3, 6 and 9 and the last
    // has one row. That row fills a third of the copy, hence a uPictureScale of 1/3. Each band has
    // to be copied before it is drawn over.
    for (GLint from = 0; from < h; from += band) {
        const GLsizei rows = std::min(band, h - from);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y + from, w, rows);
        glUniform2f(pictureScale, 1.0f, static_cast<float>(rows) / static_cast<float>(band));
        glViewport(x, y + from, w, rows);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    // The loop leaves the viewport on the last band.
    glViewport(x, y, w, h);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
