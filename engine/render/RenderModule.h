#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class Renderer;
class RenderBackend;
class RenderTexture;
struct RenderView;

/// Plugs rendering into the frame: after the after-frame callbacks it works out which renderers each camera
/// sees (telling their objects when that changes, also headless), draws every enabled camera in depth order
/// through the backend, writes requested captures, and shows the frame at the end.
class RenderModule final : public EngineModule {
public:
    explicit RenderModule(RenderBackend& backend);
    ~RenderModule() override;

    void Render() override;
    void EndFrame() override;
    int order() const override { return 100; }

    RenderBackend& backend() { return backend_; }
    /// Off for a run that shows no picture: cameras still decide what is visible (became visible and invisible
    /// are still told) and the screen's overlays still run, but no draw lists or shadow casters are gathered.
    /// Drawing a camera on demand (captures) is not affected.
    void SetDrawLists(bool value) { drawLists_ = value; }
    /// Counters of the last frame.
    const RenderStats& stats() const;

    /// Draws one camera now (into `target` instead of its own when given).
    static void RenderCameraNow(Camera& camera, RenderTexture* target = nullptr);

    /// Something drawn over the 3D picture (the UI's canvases): called after each camera has drawn, with that
    /// camera, and once after all cameras of the screen with camera null. `target` is where it goes (null: the
    /// screen) and `pixelRect` the area of it.
    using Overlay = std::function<void(Camera* camera, RenderTexture* target, const Rect& pixelRect)>;
    /// Returns an id for RemoveOverlay.
    static int AddOverlay(Overlay overlay);
    static void RemoveOverlay(int id);
    /// Calls the overlays for the whole of one target (captures of the game view use it).
    static void DrawScreenOverlays(RenderTexture* target);
    static RenderModule* current();
    /// A renderer asked about for the first time while nothing is drawn: its visibility in the last pass.
    static void CullLate(Renderer& renderer);
    /// Visibility passes run so far.
    static int pass();

private:
    // One camera in the last visibility pass. When the frame is drawn, the pass also lists what the camera draws
    // and what casts into its shadow map, so the draw does not test every renderer again.
    struct CameraCull {
        Frustum frustum;
        int mask = 0;
        Matrix4x4 viewProjection;
        bool shadows = false;
        Matrix4x4 shadowViewProjection;
        Frustum shadowFrustum;
        std::vector<Renderer*> seen, casters;
    };
    static bool seenBy(Renderer& renderer, const std::vector<CameraCull>& culls);
    // Lists the renderer for the draw and shadow passes; whether some camera sees it.
    bool listForDraw(Renderer& renderer);
    void updateVisibility(const std::vector<Camera*>& cameras);
    // visible_ holds every renderer this module has marked visible, each knowing its slot.
    void addVisible(Renderer* r);
    void removeVisibleAt(std::size_t slot);
    bool holdsVisible(const Renderer* r) const;
    static void buildView(Camera& camera, RenderTexture* target, RenderView& view);

    RenderBackend& backend_;
    std::vector<Ref<Renderer>> visible_;
    bool drawLists_ = true;
    std::vector<CameraCull> culls_;  // the last visibility pass's cameras
    unsigned long long listedChanges_ = 0;  // Renderer::allChanges() when the draw lists were made
    // Drawing nothing: the renderers someone observes (Renderer::visibilityObserved), in all()'s order, made
    // again when renderers come or go or objects gain handlers, and the counters it was made at.
    void refreshObserved();
    std::vector<Renderer*> observed_;
    unsigned observedBuild_ = 0;
    bool observedSorted_ = true;
    unsigned long long observedAll_ = ~0ull, observedCallbacks_ = ~0ull;
};

}  // namespace engine
