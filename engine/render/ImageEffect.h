#pragma once
#include "engine/core/Component.h"

namespace engine {

class Camera;
class RenderBackend;
struct RenderView;

/// A picture effect on a camera's object: once the camera has drawn, each enabled effect on it works on the
/// picture, in the order the effects were added, before anything is drawn over it (the screen's canvases).
class ImageEffect : public Component {
public:
    /// Works on what the camera drew into `view` (its target and pixel rectangle).
    virtual void OnRenderImage(RenderBackend& backend, const RenderView& view) = 0;

    /// Runs the enabled effects of the camera's object; a failing one is logged and skipped.
    static void ApplyAll(Camera& camera, RenderBackend& backend, const RenderView& view);
};

}  // namespace engine
