#pragma once
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/RenderStats.h"

namespace engine {

class RenderTexture;
struct FilmNoise;
struct RenderView;

/// Where frames go: OpenGL in a window, or nowhere (headless). The current one serves read-backs and targets.
class RenderBackend {
public:
    virtual ~RenderBackend();
    /// False for the null backend: nothing is drawn, read-backs give the clear colour.
    virtual bool drawsPixels() const = 0;
    virtual void BeginFrame() {}
    virtual void RenderCamera(const RenderView& view) = 0;
    /// Turns what the camera of `view` has drawn into one frame of old film (nothing where no pixels are drawn).
    virtual void DrawFilmNoise(const RenderView& /*view*/, const FilmNoise& /*noise*/) {}
    /// Reads a rectangle of `source` (null: the screen) as RGBA, rows from the bottom. False when nothing can
    /// be read (out is then empty).
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color32>& out) = 0;
    virtual void CreateTarget(RenderTexture& target) = 0;
    /// Makes `target` (null: the screen) the one drawn into next, creating it when needed; for passes that draw
    /// with their own device code over a camera's picture (the UI). Nothing to bind on the null backend.
    virtual void BindTarget(RenderTexture* /*target*/) {}
    /// Shows the frame (swaps the window's buffers).
    virtual void Present() {}

    RenderStats& stats() { return stats_; }

    /// The backend in use; a null backend when none was installed.
    static RenderBackend& current();
    static void SetCurrent(RenderBackend* backend);

protected:
    RenderStats stats_;
};

}  // namespace engine
