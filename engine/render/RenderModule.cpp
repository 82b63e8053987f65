/*
 * Decides once a frame which renderers the cameras see, tells their objects when that changes, and
 * draws the enabled cameras in depth order through the backend. Render sorts the cameras and runs
 * updateVisibility, which fills one CameraCull per camera; renderOne then turns those lists into
 * queues, or tests the renderers itself when a handler has made the lists stale. Image effects and
 * overlays follow each camera, and the screen's overlays come last. The queues, the overlay list,
 * the pass number and the current module are file-wide state, so on-demand drawing through
 * RenderCameraNow shares them with the frame.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallbackProfiler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// The module made last. An older module that is destroyed later leaves it alone.
RenderModule* g_module = nullptr;
struct OverlayEntry {
    int id;
    RenderModule::Overlay fn;
};
// A function-local static is built on first call, so an overlay can be added before this file's
// own globals are set up.
std::vector<OverlayEntry>& overlays() {
    static std::vector<OverlayEntry> o;
    return o;
}
// Raised before use, so the first id handed out is 1 and 0 can stand for no overlay.
int g_nextOverlay = 0;

void callOverlays(Camera* cam, RenderTexture* target, const Rect& rect) {
    // Loops over a copy, because an overlay may add or remove overlays. One removed during the
    // loop is still called this time, and one added waits for the next call.
    auto list = overlays();
    for (auto& o : list) {
        try {
            o.fn(cam, target, rect);
        } catch (const std::exception& e) {
            Log::Exception(e, "render overlay");
        }
    }
}
// Refilled for each camera drawn. RenderView::queue and shadowQueue point at these, so a view's
// draws hold only until the next renderOne that gathers lists.
RenderQueue g_queue, g_shadowQueue;
// Number of the current visibility pass, raised at the start of each. A renderer whose listedStamp
// equals it was tested in this pass.
int g_stamp = 0;

// The & 31 keeps the shift within the mask's 32 bits: layer 5 with mask 0x20 gives 1, and layer 33
// would test bit 1.
bool onLayer(const Renderer* r, int mask) { return (mask >> (r->gameObject()->layer() & 31)) & 1; }

template <class F>
void tellComponents(GameObject* go, unsigned bit, const char* step, F&& f) {
    // A copy, so that a handler may add or remove components while the loop runs. A component
    // destroyed by an earlier handler is skipped below.
    auto comps = go->components();
    for (auto& c : comps) {
        if (c->isDestroyed()) continue;
        // Every component gets the call, but only those that implement the callback are timed; the
        // others pass null.
        CallbackProfiler::Scope timed((c->implementedCallbacks() & bit) != 0 ? c.get() : nullptr);
        try {
            f(c.get());
        } catch (const std::exception& e) {
            Log::Exception(e, std::string(c->typeName()) + "." + step);
        }
    }
}

// Light-space box around the part of the camera's view that shadows cover, reaching back towards the light
// far enough to catch casters outside the view.
Matrix4x4 fitShadow(const Camera& cam, const Light& light) {
    float n = cam.nearClipPlane();
    // Shadows reach at least one unit past the near plane but never past the far plane. With near
    // 0.3 and far 1000, a shadowDistance of 40 gives 40; with far 20 it gives 20.
    float f = std::min(cam.farClipPlane(), std::max(n + 1, QualitySettings::shadowDistance));
    Matrix4x4 camToWorld = cam.cameraToWorldMatrix();
    Vector3 corners[8];
    // The bits of i choose the corner: bit 0 right or left, bit 1 top or bottom, bit 2 far or
    // near. For i = 5 that is right, bottom, far.
    for (int i = 0; i < 8; ++i) {
        float z = (i & 4) ? f : n;
        // An orthographic view is equally high at both depths, while a perspective one grows with
        // z: at 60 degrees and z = 10 the half height is about 5.77.
        float hh = cam.orthographic() ? cam.orthographicSize() : z * std::tan(cam.fieldOfView() * Mathf::Deg2Rad * 0.5f);
        float hw = hh * cam.aspect();
        corners[i] = camToWorld.MultiplyPoint3x4({(i & 1) ? hw : -hw, (i & 2) ? hh : -hh, z});
    }
    // Only the light's rotation counts. Its position is left out, since the corners alone place
    // the box.
    Matrix4x4 lightToWorld = Matrix4x4::TRS(Vector3::zero, light.transform()->rotation(), Vector3::one);
    Matrix4x4 worldToLight = lightToWorld.inverse();
    // Starts from a real corner, not from zero, which would stretch the box to the world origin.
    Vector3 lo = worldToLight.MultiplyPoint3x4(corners[0]), hi = lo;
    for (auto& c : corners) {
        Vector3 p = worldToLight.MultiplyPoint3x4(c);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Snap the box to whole texels so that shadow edges stay still while the camera moves.
    float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(kShadowMapSize);
    // A box without width or height would divide by zero. For a box 102.4 wide a texel is 0.1, so
    // edges at 3.27 and 105.67 move outwards to 3.2 and 105.7 and nothing is cut off.
    if (texel > 0) {
        lo.x = std::floor(lo.x / texel) * texel;
        lo.y = std::floor(lo.y / texel) * texel;
        hi.x = std::ceil(hi.x / texel) * texel;
        hi.y = std::ceil(hi.y / texel) * texel;
    }
    return Matrix4x4::Ortho(lo.x, hi.x, lo.y, hi.y, lo.z - 150.0f, hi.z + 10.0f) * worldToLight;
}

// Light, shadows and fog of a view; whether its shadow map is drawn.
bool lightView(const Camera& cam, RenderView& view) {
    // Expects a fresh view with shadows false. Without a main light the view keeps its defaults,
    // and the shadow fit below, which reads the light, is skipped.
    Light* light = Light::main();
    view.hasLight = light != nullptr;
    if (light) {
        view.lightDirection = light->transform()->forward();
        view.lightColor = light->color;
        view.lightIntensity = light->intensity;
        view.shadows = light->shadows != LightShadows::None && QualitySettings::shadowsEnabled();
        view.softShadows = light->shadows == LightShadows::Soft;
        view.shadowStrength = light->shadowStrength;
        view.shadowBias = light->shadowBias;
    }
    if (view.shadows) view.shadowViewProjection = fitShadow(cam, *light);
    return view.shadows;
}

// `seen` and `casters` are what the frame's visibility pass found for this camera, given while nothing since then
// changed what they were found from; without them every renderer is tested here (captures, or a visibility
// handler that switched renderers, moved the camera or turned the light).
void renderOne(RenderBackend& backend, Camera& cam, RenderTexture* target, RenderView& view, bool drawLists = true,
               const std::vector<Renderer*>* seen = nullptr, const std::vector<Renderer*>* casters = nullptr,
               const Matrix4x4* listedShadow = nullptr) {
    // The queues stay null here, but the backend, the image effects and the overlays still run for
    // the camera.
    if (!drawLists) {
        backend.RenderCamera(view);
        ImageEffect::ApplyAll(cam, backend, view);
        callOverlays(&cam, target ? target : view.target, view.pixelRect);
        return;
    }
    g_queue.Clear();
    if (seen != nullptr) {
        // These renderers have already passed the layer and frustum tests, so they are collected
        // untested.
        for (Renderer* r : *seen) r->Collect(g_queue, &view);
    } else {
        Frustum frustum(view.viewProjection);
        for (Renderer* r : Renderer::all()) {
            if (!onLayer(r, cam.cullingMask())) continue;
            Bounds b;
            if (!r->GetWorldBounds(b) || !frustum.Intersects(b)) continue;
            r->Collect(g_queue, &view);
        }
    }
    g_queue.Build();
    view.queue = &g_queue;
    // Adds up queue items over the frame's cameras, so a renderer seen by two cameras counts
    // twice.
    backend.stats().visibleRenderers += static_cast<int>(g_queue.items().size());

    g_shadowQueue.Clear();
    if (lightView(cam, view)) {
        // The matrix must match exactly: if a handler turned the light or changed the shadow
        // distance, the listed casters belong to another box and are searched for again.
        if (casters != nullptr && listedShadow != nullptr && *listedShadow == view.shadowViewProjection) {
            for (Renderer* r : *casters) r->Collect(g_shadowQueue, nullptr);
        } else {
            Frustum shadowFrustum(view.shadowViewProjection);
            // Neither the camera's layer mask nor its frustum is tested, so an object outside the
            // picture can still throw a shadow into it.
            for (Renderer* r : Renderer::all()) {
                if (!r->castShadows()) continue;
                Bounds b;
                if (!r->GetWorldBounds(b) || !shadowFrustum.Intersects(b)) continue;
                r->Collect(g_shadowQueue, nullptr);
            }
        }
        g_shadowQueue.Build(true);
        view.shadowQueue = &g_shadowQueue;
        backend.stats().shadowCasters += static_cast<int>(g_shadowQueue.items().size());
    }
    backend.RenderCamera(view);
    ImageEffect::ApplyAll(cam, backend, view);
    callOverlays(&cam, target ? target : view.target, view.pixelRect);
}

}  // namespace

RenderModule::RenderModule(RenderBackend& backend) : backend_(backend) {
    RenderContent::Register();
    RenderBackend::SetCurrent(&backend);
    g_module = this;
}

RenderModule::~RenderModule() {
    if (g_module == this) g_module = nullptr;
}

RenderModule* RenderModule::current() { return g_module; }

const RenderStats& RenderModule::stats() const { return const_cast<RenderBackend&>(backend_).stats(); }

void RenderModule::buildView(Camera& cam, RenderTexture* target, RenderView& v) {
    // A given target wins over the camera's own texture; with neither, the view goes to the
    // screen.
    RenderTexture* t = target ? target : cam.targetTexture().get();
    v.target = t;
    Rect pr = cam.pixelRect();
    if (target) {
        // The camera's viewport of the screen, scaled to the stand-in target.
        Rect r = cam.rect();
        v.targetWidth = target->width();
        v.targetHeight = target->height();
        // A viewport of (0.5, 0, 0.5, 1) on an 800 by 600 target becomes (400, 0, 400, 600).
        pr = Rect(r.x * v.targetWidth, r.y * v.targetHeight, r.width * v.targetWidth, r.height * v.targetHeight);
    } else if (t) {
        v.targetWidth = t->width();
        v.targetHeight = t->height();
    } else {
        v.targetWidth = static_cast<int>(pr.xMax() + 0.5f);
        v.targetHeight = static_cast<int>(pr.yMax() + 0.5f);
    }
    v.pixelRect = pr;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = cam.transform()->position();
    v.clearFlags = cam.clearFlags();
    v.background = cam.backgroundColor();
    v.ambient = RenderSettings::ambientLight;
    v.fog = RenderSettings::fog;
    v.fogMode = RenderSettings::fogMode;
    v.fogColor = RenderSettings::fogColor;
    v.fogDensity = RenderSettings::fogDensity;
    v.fogStart = RenderSettings::fogStartDistance;
    v.fogEnd = RenderSettings::fogEndDistance;
}

// Gathers its own draw lists even when SetDrawLists is off, and neither uses nor changes the
// frame's visibility results.
void RenderModule::RenderCameraNow(Camera& camera, RenderTexture* target) {
    RenderBackend& backend = RenderBackend::current();
    RenderView view;
    buildView(camera, target, view);
    renderOne(backend, camera, target, view);
}

int RenderModule::AddOverlay(Overlay overlay) {
    overlays().push_back({++g_nextOverlay, std::move(overlay)});
    return g_nextOverlay;
}

void RenderModule::RemoveOverlay(int id) {
    std::erase_if(overlays(), [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderModule::DrawScreenOverlays(RenderTexture* target) {
    float w = static_cast<float>(target ? target->width() : Screen::width());
    float h = static_cast<float>(target ? target->height() : Screen::height());
    callOverlays(nullptr, target, Rect(0, 0, w, h));
}

void RenderModule::addVisible(Renderer* r) {
    if (holdsVisible(r)) return;
    r->visibleSlot = static_cast<int>(visible_.size());
    visible_.emplace_back(r);
}

// Fills the gap with the last entry instead of shifting the rest: removing slot 0 of A, B, C
// leaves C, B, and C learns its new slot. The order of visible_ therefore means nothing.
void RenderModule::removeVisibleAt(std::size_t slot) {
    if (slot + 1 != visible_.size()) {
        visible_[slot] = std::move(visible_.back());
        if (Renderer* moved = visible_[slot].get()) moved->visibleSlot = static_cast<int>(slot);
    }
    visible_.pop_back();
}

// The removed renderer keeps its old visibleSlot, so the number alone proves nothing; the entry in
// that slot must also be this renderer.
bool RenderModule::holdsVisible(const Renderer* r) const {
    return r->visibleSlot >= 0 && static_cast<size_t>(r->visibleSlot) < visible_.size() &&
           visible_[r->visibleSlot].get() == r;
}

bool RenderModule::seenBy(Renderer& r, const std::vector<CameraCull>& culls) {
    const int layer = r.gameObject()->layer() & 31;
    bool known = false;
    Bounds b;
    for (const CameraCull& cull : culls) {
        if (!((cull.mask >> layer) & 1)) continue;
        // Bounds are fetched at most once, and only when some camera shows the layer. Without
        // bounds no camera can see the renderer.
        if (!known) {
            known = true;
            if (!r.GetWorldBounds(b)) return false;
        }
        if (cull.frustum.Intersects(b)) return true;
    }
    return false;
}

bool RenderModule::listForDraw(Renderer& r) {
    Bounds b;
    if (!r.GetWorldBounds(b)) return false;
    const int layer = r.gameObject()->layer() & 31;
    bool seen = false;
    // Does not stop at the first camera that sees the renderer, as seenBy does, because each
    // camera needs its own lists.
    for (CameraCull& cull : culls_) {
        if (((cull.mask >> layer) & 1) && cull.frustum.Intersects(b)) {
            seen = true;
            cull.seen.push_back(&r);
        }
        // The shadow pass takes casters on every layer.
        if (cull.shadows && r.castShadows() && cull.shadowFrustum.Intersects(b)) cull.casters.push_back(&r);
    }
    return seen;
}

int RenderModule::pass() { return g_stamp; }

void RenderModule::CullLate(Renderer& r) {
    RenderModule* m = g_module;
    // Only a renderer that was in all() at the last pass has an answer for it.
    const bool listed = r.listedStamp == g_stamp || (r.allIndex() >= 0 && r.enabledPass < g_stamp);
    if (m == nullptr || m->drawLists_ || r.visibleInternal() || !listed) return;
    // Asked once, it is observed from now on.
    if (r.observedIn != m->observedBuild_) {
        r.observedIn = m->observedBuild_;
        m->observed_.push_back(&r);
        m->observedSorted_ = false;
    }
    if (!seenBy(r, m->culls_)) return;
    // No handler is called here. The next pass compares against this mark, so a renderer still
    // seen then counts as unchanged.
    r.SetVisibleInternal(true);
    m->addVisible(&r);
}

void RenderModule::refreshObserved() {
    // Both counters start at the largest value, which forces a build on the first call.
    if (observedAll_ != Renderer::allChanges() || observedCallbacks_ != GameObject::callbackChanges()) {
        observedAll_ = Renderer::allChanges();
        observedCallbacks_ = GameObject::callbackChanges();
        // A new build number outdates every renderer's observedIn mark at once, without visiting
        // them.
        ++observedBuild_;
        observed_.clear();
        for (Renderer* r : Renderer::all()) {
            if (!r->visibilityObserved()) continue;
            r->observedIn = observedBuild_;
            observed_.push_back(r);
        }
        observedSorted_ = true;
    } else if (!observedSorted_) {
        std::sort(observed_.begin(), observed_.end(),
                  [](const Renderer* a, const Renderer* b) { return a->allIndex() < b->allIndex(); });
        observedSorted_ = true;
    }
}

void RenderModule::updateVisibility(const std::vector<Camera*>& cameras) {
    ++g_stamp;
    std::vector<CameraCull>& culls = culls_;
    // Entries are reused from pass to pass, so their lists and shadow flag must be cleared below.
    // Index i stays tied to cameras[i], which Render relies on.
    culls.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* cam = cameras[i];
        CameraCull& c = culls[i];
        c.viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
        c.frustum = Frustum(c.viewProjection);
        c.mask = cam->cullingMask();
        c.seen.clear();
        c.casters.clear();
        c.shadows = false;
        if (drawLists_ && !cam->isDestroyed() && cam->isActiveAndEnabled()) {
            RenderView view;
            if (lightView(*cam, view)) {
                c.shadows = true;
                c.shadowViewProjection = view.shadowViewProjection;
                c.shadowFrustum = Frustum(c.shadowViewProjection);
            }
        }
    }
    // Noted before any handler runs, so a renderer switched on or off by one makes Render drop the
    // lists.
    listedChanges_ = Renderer::allChanges();

    // Tell the changes only after all are known, since a handler may switch renderers on or off.
    std::vector<Ref<Renderer>> appeared, vanished;
    // Drawing nothing, a renderer nobody asks about (most are the cubes of moving cars) need not be culled.
    if (!drawLists_) refreshObserved();
    const std::vector<Renderer*>& listed = drawLists_ ? Renderer::all() : observed_;
    size_t listedVisible = 0;
    for (Renderer* r : listed) {
        r->listedStamp = g_stamp;
        r->listedIndex = r->allIndex();
        const bool seen = drawLists_ ? listForDraw(*r) : seenBy(*r, culls);
        if (r->visibleInternal()) ++listedVisible;
        if (seen != r->visibleInternal()) (seen ? appeared : vanished).emplace_back(r);
    }
    const size_t listedVanished = vanished.size();
    // Every visible renderer that is still listed was counted; any other entry has left all() (switched off,
    // deactivated or destroyed) and is looked for only then.
    if (listedVisible != visible_.size()) {
        for (size_t i = 0; i < visible_.size();) {
            Renderer* r = visible_[i].get();
            if (r == nullptr || !r->visibleInternal()) {
                // The last entry has moved into slot i, so i is not advanced and that entry is
                // looked at next.
                removeVisibleAt(i);
                continue;
            }
            if (r->listedStamp != g_stamp) vanished.emplace_back(r);
            ++i;
        }
        // In the order they had in all() when last listed.
        std::sort(vanished.begin() + static_cast<std::ptrdiff_t>(listedVanished), vanished.end(),
                  [](const Ref<Renderer>& a, const Ref<Renderer>& b) { return a->listedIndex < b->listedIndex; });
    }
    // visible_ is brought up to date before the first handler runs, so a handler that leads to
    // CullLate finds it consistent.
    for (auto& ref : vanished)
        if (holdsVisible(ref.get())) removeVisibleAt(static_cast<size_t>(ref->visibleSlot));
    for (auto& ref : appeared) addVisible(ref.get());

    for (auto& ref : vanished) {
        Renderer* r = ref.get();
        // An earlier handler may have destroyed this renderer or changed its mark, so both are
        // checked again.
        if (!r || !r->visibleInternal()) continue;
        // Marked before the handlers are told, so they read the new state. An object about to be
        // destroyed is unmarked but not told.
        r->SetVisibleInternal(false);
        if (r->isPendingDestroy() || r->gameObject()->isPendingDestroy()) continue;
        tellComponents(r->gameObject(), detail::kBecameInvisible, "OnBecameInvisible", [](Component* c) { c->OnBecameInvisible(); });
    }
    for (auto& ref : appeared) {
        Renderer* r = ref.get();
        if (!r || r->visibleInternal()) continue;
        r->SetVisibleInternal(true);
        tellComponents(r->gameObject(), detail::kBecameVisible, "OnBecameVisible", [](Component* c) { c->OnBecameVisible(); });
    }
}

void RenderModule::Render() {
    backend_.BeginFrame();
    std::vector<Camera*> cameras = Camera::allCameras();
    // The sort is stable, so cameras of equal depth keep their order from allCameras.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    updateVisibility(cameras);
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* cam = cameras[i];
        // Checked at drawing time, since a visibility handler or an earlier camera's overlay may
        // have switched this camera off.
        if (cam->isDestroyed() || !cam->isActiveAndEnabled()) continue;
        RenderView view;
        buildView(*cam, nullptr, view);
        const CameraCull& cull = culls_[i];
        // The lists hold while no renderer came or went and the camera stands where it was culled from.
        const bool listed = drawLists_ && listedChanges_ == Renderer::allChanges() && cull.viewProjection == view.viewProjection;
        // Null lists make renderOne test every renderer itself. Casters are passed only with the
        // shadow matrix they were found for.
        renderOne(backend_, *cam, nullptr, view, drawLists_, listed ? &cull.seen : nullptr,
                  listed && cull.shadows ? &cull.casters : nullptr, listed && cull.shadows ? &cull.shadowViewProjection : nullptr);
    }
    DrawScreenOverlays(nullptr);
}

void RenderModule::EndFrame() {
    // After every module has drawn, so a screenshot holds the screens' canvases too.
    ScreenCapture::ProcessPending();
    backend_.Present();
}

}  // namespace engine
