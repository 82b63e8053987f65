/*
 * Draws cameras with OpenGL: RenderCamera fills the shadow map if it is wanted, clears the
 * camera's rectangle, then draws the queue's opaque and transparent batches as instanced meshes.
 * Meshes, textures and render targets carry their own GPU handles, which are made or refreshed on
 * first use and whenever the object's version has moved on. A handle belongs to the backend that
 * was alive when it was made, and a later backend replaces it. The drawing methods lean on OpenGL
 * state set by their callers, so the order within RenderCamera matters.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlFilmNoise.h"
#include "engine/render/gl/GlTextureUpload.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

namespace {
// Together these tell whether a handle's OpenGL names still mean anything. A mesh uploaded under
// generation 1 may outlive its backend; once the next one has raised the count to 2, the mesh's
// handle is stale, and deleting its names could destroy objects of the new context that were given
// the same numbers.
unsigned g_generation = 0;
bool g_alive = false;

// A matrix attribute takes four locations, one per column: 4, 5, 6 and 7, right after the four
// attributes of Vertex.
constexpr int kModelAttr = 4;

// The layout of the vertex buffer: 12 floats, 48 bytes, with the members at offsets 0, 12, 24 and
// 32. prepareMesh describes it to OpenGL by offsetof, so a new member needs an attribute pointer
// there and a matching shader input.
struct Vertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// The base of the GPU handles here. The generation is taken at construction, so a handle must be
// made after the backend's constructor has raised the count. Destructors ask live() before they
// call OpenGL, which lets meshes and textures be destroyed after the backend.
struct GlHandle : GpuResource {
    unsigned generation = g_generation;
    bool live() const { return g_alive && generation == g_generation; }
};

struct GlTexture : GlHandle {
    GLuint tex = 0;
    ~GlTexture() override {
        if (live()) glDeleteTextures(1, &tex);
    }
};

// An offscreen framebuffer with its colour texture; `depth` stays 0 when the render texture asks
// for no depth.
struct GlTarget : GlHandle {
    GLuint fbo = 0, color = 0, depth = 0;
    ~GlTarget() override {
        if (!live()) return;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
};

// Picks the surface shader's branch from the material's shader name. The rfind at position 0 is a
// prefix test, so "Particles/Additive" gives 2; a name that is not listed falls to 1.
int modeOf(const std::string& shader) {
    if (shader == "Standard" || shader == "Transparent") return 0;
    if (shader.rfind("Particles", 0) == 0) return 2;
    return 1;
}

// GL_FALSE sends the 16 floats as they lie in memory, which OpenGL reads column by column. The
// program must be in use already.
void setMat(GlProgram& p, const char* name, const Matrix4x4& m) { glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.m); }
}  // namespace

// A mesh's buffers, with the vertex array that ties them to the attributes. indexCount is the
// count at the last upload, and the draw calls use it rather than the mesh's current triangle
// list.
struct GlRenderBackend::MeshHandle : GlHandle {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    ~MeshHandle() override {
        if (!live()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
};

unsigned GlRenderBackend::generation() { return g_generation; }

GlRenderBackend::GlRenderBackend(std::function<void()> present) : present_(std::move(present)) {
    // Raised before anything else is made, so handles left from an earlier backend are stale from
    // here on.
    ++g_generation;
    g_alive = true;
    surface_.Build(GlShaders::surfaceVertex(), GlShaders::surfaceFragment());
    depth_.Build(GlShaders::depthVertex(), GlShaders::depthFragment());
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &shadowInstanceBuffer_);

    // One white texel stands in wherever a material has no usable texture, so the shader can
    // sample in every case.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Sixteen bits resolve the light's box a hundred times finer than the shadow test's bias, at half the memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the outcome of a comparison instead of a depth: 1 where the reference
    // is not farther than the stored depth, 0 where something nearer to the light was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // This framebuffer has no colour attachment; in OpenGL 3.3 it would be incomplete if its draw
    // or read buffer still named one.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowsReady_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!shadowsReady_) Log::Warning("Shadow map framebuffer is incomplete; drawing without shadows.");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clockwise triangles are the front ones. Nothing else here sets this, and both the shadow
    // pass and applyMaterial cull by it.
    glFrontFace(GL_CW);
}

// The context must still be current here. Handles held by meshes and textures are not visited:
// clearing g_alive makes their destructors leave OpenGL alone.
GlRenderBackend::~GlRenderBackend() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowInstanceBuffer_);
    glDeleteTextures(1, &whiteTex_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &shadowFbo_);
    g_alive = false;
}

// The counts run from here to the next call, and draw calls and triangles include those of the
// shadow passes.
void GlRenderBackend::BeginFrame() { stats_ = {}; }

void GlRenderBackend::DrawFilmNoise(const RenderView& view, const FilmNoise& noise) {
    // Made at the first use, so the film program is not built for a game that never asks for the
    // effect.
    if (!film_) film_ = std::make_unique<GlFilmNoise>();
    // GlFilmNoise copies from whatever framebuffer is bound, and a call in between may have bound
    // another.
    BindTarget(view.target);
    film_->Draw(view, noise);
}

void GlRenderBackend::Present() {
    if (present_) present_();
}

// Returns the mesh's handle with its buffers up to date. A live handle of the same version comes
// back untouched, a live one of an older version keeps its names and is refilled, and a missing or
// stale one is replaced. The handle is stored on the mesh itself, hence the const_cast. The mesh
// owns it; the pointer returned is only borrowed.
GlRenderBackend::MeshHandle* GlRenderBackend::prepareMesh(const Mesh& cmesh) {
    Mesh& mesh = const_cast<Mesh&>(cmesh);
    auto* h = dynamic_cast<MeshHandle*>(mesh.gpu.get());
    if (h && !h->live()) h = nullptr;
    if (h && mesh.gpuVersion == mesh.version()) return h;
    if (!h) {
        auto fresh = std::make_unique<MeshHandle>();
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ebo);
        glBindVertexArray(fresh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
        // The vertex array remembers this binding, so binding the array again further down also
        // brings back the right index buffer. GL_ARRAY_BUFFER is not remembered that way; each
        // attribute pointer captures the buffer bound when it is set.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        // A divisor of 1 advances the matrix once per instance instead of once per vertex. The
        // pointers themselves are left to drawBatch, since they depend on the batch.
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kModelAttr + i);
            glVertexAttribDivisor(kModelAttr + i, 1);
        }
        h = fresh.get();
        mesh.gpu = std::move(fresh);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    std::vector<Vertex> data(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vertex& d = data[i];
        d.pos[0] = v[i].x; d.pos[1] = v[i].y; d.pos[2] = v[i].z;
        // Arrays shorter than the vertex list are filled up: with 4 vertices and 3 normals, the
        // last vertex gets Vector3::up. Missing texture coordinates become Vector2() and missing
        // colours white.
        Vector3 nn = i < n.size() ? n[i] : Vector3::up;
        d.normal[0] = nn.x; d.normal[1] = nn.y; d.normal[2] = nn.z;
        Vector2 t = i < uv.size() ? uv[i] : Vector2();
        d.uv[0] = t.x; d.uv[1] = t.y;
        Color c = i < col.size() ? col[i] : Color::white;
        d.color[0] = c.r; d.color[1] = c.g; d.color[2] = c.b; d.color[3] = c.a;
    }
    GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
    // glBufferData replaces the whole storage, so the mesh may have grown or shrunk since the last
    // upload.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(), usage);
    const auto& tri = mesh.triangles();
    std::vector<GLuint> idx(tri.begin(), tri.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), usage);
    h->indexCount = static_cast<GLsizei>(idx.size());
    mesh.gpuVersion = mesh.version();
    return h;
}

// Draws one batch with the program in use. `instanceBuffer` must already hold the matrices of the
// batch's own queue, because b.first counts from the start of that upload.
void GlRenderBackend::drawBatch(const DrawBatch& b, unsigned instanceBuffer) {
    MeshHandle* h = prepareMesh(*b.mesh);
    // prepareMesh returns early for an unchanged mesh without binding anything, so the binding is
    // made here.
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // OpenGL 3.3 has no base instance for draw calls, so the batch's start goes into the pointers.
    // With a 64-byte matrix and b.first = 3, the columns begin at bytes 192, 208, 224 and 240.
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(kModelAttr + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(b.first * sizeof(Matrix4x4) + i * 16));
    glDrawElementsInstanced(GL_TRIANGLES, h->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++stats_.drawCalls;
    // 36 indices drawn 10 times count as 36 / 3 * 10 = 120 triangles.
    stats_.triangles += h->indexCount / 3 * b.count;
}

// Returns a texture name ready to bind, uploading first if needed. An upload binds the texture to
// the active unit, so the caller must have chosen a unit it can spare: with unit 1 active it would
// push out the shadow map. When nothing is uploaded nothing is bound, so the caller binds in
// either case.
unsigned GlRenderBackend::prepareTexture(Texture* tex) {
    if (!tex) return whiteTex_;
    if (auto* rt = dynamic_cast<RenderTexture*>(tex)) {
        auto* t = dynamic_cast<GlTarget*>(rt->gpu.get());
        if (!t || !t->live()) {
            rt->gpu.reset();
            CreateTarget(*rt);
            t = dynamic_cast<GlTarget*>(rt->gpu.get());
        }
        return t ? t->color : whiteTex_;
    }
    auto* t2 = dynamic_cast<Texture2D*>(tex);
    if (!t2 || t2->width() == 0 || t2->height() == 0) return whiteTex_;
    auto* h = dynamic_cast<GlTexture*>(tex->gpu.get());
    if (h && !h->live()) h = nullptr;
    if (h && tex->gpuVersion == tex->version()) return h->tex;
    if (!h) {
        auto fresh = std::make_unique<GlTexture>();
        glGenTextures(1, &fresh->tex);
        h = fresh.get();
        tex->gpu = std::move(fresh);
    }
    glBindTexture(GL_TEXTURE_2D, h->tex);
    GlTextureUpload::Upload(*t2);
    bool point = tex->filterMode() == FilterMode::Point;
    // Mipmaps are computed from the base level, so this has to follow the upload.
    if (t2->mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (t2->mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Filter and wrap mode are sent only along this path; a change of either reaches OpenGL only
    // when the texture's version changes too.
    GLint wrap = tex->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    tex->gpuVersion = tex->version();
    return h->tex;
}

// Gives the render texture a framebuffer of its size, unless it already has a live one. The
// framebuffer and texture bindings found on entry are put back, so the call may come in the middle
// of a pass.
void GlRenderBackend::CreateTarget(RenderTexture& target) {
    if (auto* t = dynamic_cast<GlTarget*>(target.gpu.get()); t && t->live()) return;
    // A material may make its target in the middle of another camera's pass: keep that pass's framebuffer.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    auto h = std::make_unique<GlTarget>();
    glGenTextures(1, &h->color);
    glBindTexture(GL_TEXTURE_2D, h->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint filter = target.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &h->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, h->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h->color, 0);
    // A depth of 0 means no depth buffer, 1 to 16 gives 16 bits, and anything above gives 24.
    if (target.depth() > 0) {
        glGenRenderbuffers(1, &h->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, h->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, target.depth() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              target.width(), target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, h->depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render texture " + std::to_string(target.width()) + " x " + std::to_string(target.height()) +
                   " could not be made.");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    target.gpu = std::move(h);
}

// Binds the target for drawing and reading, making it first if it has no live handle; null means
// the window. The viewport is left alone, so the caller sets it for the new target.
void GlRenderBackend::BindTarget(RenderTexture* target) {
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    auto* t = dynamic_cast<GlTarget*>(target->gpu.get());
    if (!t || !t->live()) {
        target->gpu.reset();
        CreateTarget(*target);
        t = static_cast<GlTarget*>(target->gpu.get());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
}

// Copies a rectangle of RGBA bytes into `out`, which is left empty when the result is false. Rows
// come bottom first, as OpenGL counts them: in a rectangle 4 pixels wide, column 1 of row 2 is
// out[2 * 4 + 1] = out[9]. The window's framebuffer is bound afterwards, so a caller in the middle
// of a target's pass must bind that target again.
bool GlRenderBackend::ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) {
    out.clear();
    if (width <= 0 || height <= 0 || x < 0 || y < 0) return false;
    if (source && (x + width > source->width() || y + height > source->height())) return false;
    BindTarget(source);
    if (!source) glReadBuffer(GL_BACK);
    out.resize(static_cast<size_t>(width) * height);
    // Rows follow each other without padding, as the vector expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Sends the matrices of the whole queue at once; its batches then pick out their ranges by `first`
// and `count`.
void GlRenderBackend::uploadInstances(const RenderQueue& queue, unsigned buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto& m = queue.matrices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.size() * sizeof(Matrix4x4)), m.data(), GL_STREAM_DRAW);
}

// Draws the light's view of the shadow queue into the shadow map. The queue must not be null,
// which RenderCamera checks. The shadow framebuffer and viewport stay set afterwards, so the
// camera's own must be bound after this call.
void GlRenderBackend::renderShadowMap(const RenderView& view) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys both the scissor rectangle and the depth mask; either could keep old depths in
    // the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Faces turned away from the light are hidden behind the ones facing it; skipping them halves the work.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Stored depths are pushed slightly away from the light, so that a lit surface does not shadow
    // itself through rounding. It is switched off again below, or the camera's pass would be
    // shifted as well.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    setMat(depth_, "uViewProj", view.shadowViewProjection);
    const RenderQueue& q = *view.shadowQueue;
    uploadInstances(q, shadowInstanceBuffer_);
    for (const DrawBatch& b : q.opaque())
        if (!b.material->isTransparent()) drawBatch(b, shadowInstanceBuffer_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sends one material's uniforms and sets blending, depth writes and culling to suit it. surface_
// must be in use, as glUniform acts on the current program. Each state is set both ways, so
// nothing carries over from the material before.
void GlRenderBackend::applyMaterial(const Material& m) {
    int mode = modeOf(m.shader());
    glUniform1i(surface_.Uniform("uMode"), mode);
    Color c = m.color();
    glUniform4f(surface_.Uniform("uColor"), c.r, c.g, c.b, c.a);
    Color tint = m.GetColor("_TintColor");
    glUniform4f(surface_.Uniform("uTint"), tint.r, tint.g, tint.b, tint.a);
    Color e = m.GetColor("_EmissionColor");
    float power = m.GetFloat("_EmissionPower");
    // The product may exceed 1: a colour of (1, 0.5, 0) with power 2 is sent as (2, 1, 0).
    glUniform3f(surface_.Uniform("uEmission"), e.r * power, e.g * power, e.b * power);
    glUniform1f(surface_.Uniform("uSaturation"), m.GetFloat("_Saturation"));
    glUniform1f(surface_.Uniform("uBlend"), mode == 2 ? 0.0f : m.GetFloat("_Blend"));
    Vector2 off = m.GetTextureOffset("_MainTex"), scale = m.GetTextureScale("_MainTex");
    glUniform4f(surface_.Uniform("uMainTexST"), scale.x, scale.y, off.x, off.y);
    // RenderCamera leaves unit 1 active with the shadow map on it, so unit 0 must be chosen before
    // prepareTexture may upload.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, prepareTexture(m.mainTexture().get()));
    if (m.isTransparent()) {
        glEnable(GL_BLEND);
        // Take a source of 0.8 with alpha 0.5 over 0.4. Additive gives 0.4 + 0.4 = 0.8, so it can
        // only brighten; ordinary blending gives 0.4 + 0.4 * 0.5 = 0.6.
        if (m.shader() == "Particles/Additive") glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against depth but do not write it, so they do not
        // hide what is drawn behind them later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Only opaque materials of mode 0 lose their back faces; the others are drawn from both sides.
    if (mode == 0 && !m.isTransparent()) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
}

// Draws the batches in the order given, sending material state only when it changes: materials A,
// A, B, A cost three calls of applyMaterial. The version is compared too, so a material altered
// between two batches is sent again. The queue's matrices must be in instanceBuffer_ by now.
void GlRenderBackend::drawBatches(const std::vector<DrawBatch>& batches, const RenderView& view) {
    const Material* current = nullptr;
    unsigned currentVersion = 0;
    // Neither 0 nor 1, so the first batch sends the flag whatever it is.
    int currentReceive = -1;
    for (const DrawBatch& b : batches) {
        if (b.material != current || b.material->version() != currentVersion) {
            applyMaterial(*b.material);
            current = b.material;
            currentVersion = b.material->version();
        }
        int receive = (view.shadows && b.receiveShadows) ? 1 : 0;
        if (receive != currentReceive) {
            glUniform1i(surface_.Uniform("uShadows"), receive);
            currentReceive = receive;
        }
        drawBatch(b, instanceBuffer_);
    }
}

// Draws one camera from clear to last batch. The shadow pass comes first because it takes over the
// framebuffer and viewport. A camera with nothing to draw still clears its rectangle.
void GlRenderBackend::RenderCamera(const RenderView& view) {
    ++stats_.cameras;
    // view.shadows is only the wish; the pass also needs a complete framebuffer and something to
    // cast a shadow.
    bool shadows = view.shadows && shadowsReady_ && view.shadowQueue && !view.shadowQueue->empty();
    if (shadows) renderShadowMap(view);

    BindTarget(view.target);
    GLint x = static_cast<GLint>(view.pixelRect.x), y = static_cast<GLint>(view.pixelRect.y);
    GLsizei w = static_cast<GLsizei>(view.pixelRect.width + 0.5f), h = static_cast<GLsizei>(view.pixelRect.height + 0.5f);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport, so the scissor is what keeps it from wiping the rectangles of
    // other cameras on the same target.
    glEnable(GL_SCISSOR_TEST);
    // A transparent material may have switched depth writes off, and the depth clear would then do
    // nothing.
    glDepthMask(GL_TRUE);
    if (view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (!view.queue || view.queue->empty()) return;

    surface_.Use();
    setMat(surface_, "uViewProj", view.viewProjection);
    setMat(surface_, "uView", view.view);
    setMat(surface_, "uShadowVP", view.shadowViewProjection);
    glUniform1i(surface_.Uniform("uMainTex"), 0);
    glUniform1i(surface_.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Soft shadows filter 2 x 2 comparisons; hard ones take one, which software rasterisers do much faster.
    GLint filter = view.softShadows ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform2f(surface_.Uniform("uShadowTexel"), 1.0f / shadowSize_, 1.0f / shadowSize_);
    glUniform1f(surface_.Uniform("uShadowStrength"), view.shadowStrength);
    // Without a light the direction is only a valid filler: the intensity of 0 below makes the
    // light's colour black.
    Vector3 ld = view.hasLight ? view.lightDirection.normalized() : Vector3(0, -1, 0);
    glUniform3f(surface_.Uniform("uLightDir"), ld.x, ld.y, ld.z);
    float li = view.hasLight ? view.lightIntensity : 0.0f;
    glUniform3f(surface_.Uniform("uLightColor"), view.lightColor.r * li, view.lightColor.g * li, view.lightColor.b * li);
    glUniform3f(surface_.Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
    int fogMode = !view.fog ? 0 : view.fogMode == FogMode::Linear ? 1 : view.fogMode == FogMode::Exponential ? 2 : 3;
    glUniform1i(surface_.Uniform("uFogMode"), fogMode);
    glUniform3f(surface_.Uniform("uFogParams"), view.fogStart, view.fogEnd, view.fogDensity);
    glUniform3f(surface_.Uniform("uFogColor"), view.fogColor.r, view.fogColor.g, view.fogColor.b);

    uploadInstances(*view.queue, instanceBuffer_);
    // The copy carries whether shadows were really drawn. With the caller's own flag, drawBatches
    // could have surfaces read a map that was not filled for this camera.
    RenderView v = view;
    v.shadows = shadows;
    // Opaque batches go first: transparent ones write no depth, so an opaque surface drawn after
    // them would cover them even from behind.
    drawBatches(view.queue->opaque(), v);
    drawBatches(view.queue->transparent(), v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
