#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {


/// A screen-space root of UI. Its rect transform covers the screen in canvas units (screen pixels divided by the
/// scale factor of its CanvasScaler); its children are drawn in sibling order, children after their parents.
/// Canvases draw in increasing sortingOrder, later ones on top.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// With ScreenSpaceCamera the canvas is drawn by that camera: into its target when it renders into one
    /// (off-screen pictures), on the screen only while the camera itself draws there.
    Ref<Camera> worldCamera;
    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    /// Sizes and places the root rectangle for a target of this many pixels (the module does this each frame):
    /// its world space becomes the target's pixels whatever its parents are.
    void UpdateForScreen(int width, int height);
    /// ScreenSpaceCamera with a camera: a root of its own even inside another canvas, drawn only with its camera.
    bool boundToCamera() const;
    /// Whether `t` holds a canvas bound to its own camera: masks and groups above it do not reach its drawing.
    static bool IsOwnRoot(const Transform* t);
    /// Whether it belongs on the screen: not bound to a camera, or bound to an enabled one that draws there.
    bool drawnOnScreen() const;
    /// Pixel size the canvas was last laid out for.
    Vector2 pixelSize() const { return pixelSize_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Enabled canvases that are roots of their tree (canvases bound to a camera included, nested or not), in
    /// drawing order (sortingOrder, then age).
    static std::vector<Canvas*> ActiveRootCanvases();

private:
    float scaleFactor_ = 1.0f;
    Vector2 pixelSize_{0, 0};
};

}  // namespace engine
