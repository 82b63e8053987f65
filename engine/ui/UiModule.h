#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class Camera;
class Canvas;
class RenderTexture;

/// Plugs the UI into the frame: after the input step it routes pointers to the canvases; after the 3D pass of
/// every camera it lays the canvases out, builds their triangles and hands them to the renderer (none when
/// headless), with the busy indicator on top. A camera rendering into a target draws its own canvases there.
class UiModule final : public EngineModule {
public:
    /// Null renderer: layout and hit testing only.
    explicit UiModule(std::unique_ptr<UiRenderer> renderer = nullptr);
    ~UiModule() override;

    void BeginFrame() override;
    void Render() override;
    /// After the 3D renderer (100), before the frame is shown.
    int order() const override { return 200; }

    EventSystem& eventSystem() { return events_; }
    /// The triangles of the last drawn frame (empty without a renderer).
    const UiMesh& lastMesh() const { return mesh_; }

    /// Lays out one canvas for a target of this size: root size, anchors, layout groups, tints.
    static void LayoutCanvas(Canvas& canvas, int width, int height);
    /// Lays out and builds every screen canvas for a target of this size, busy indicator included.
    static void BuildScreen(UiMesh& mesh, int width, int height);
    /// Lays out the canvases bound to `camera` (ScreenSpaceCamera, nested ones included) for `target`, or the
    /// camera's own target texture when null, and draws them into it. Runs by itself after the 3D pass of any
    /// camera that renders into a target.
    void RenderCanvasesOf(const Camera& camera, RenderTexture* target = nullptr);

private:
    static std::vector<PointerSample> readInput();

    std::unique_ptr<UiRenderer> renderer_;
    EventSystem events_;
    UiMesh mesh_;
    int overlay_ = 0;
};

}  // namespace engine
