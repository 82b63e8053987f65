#pragma once
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class UiMesh;

/// Walks a canvas in drawing order (depth first, sibling order, parents before children) and turns its
/// visible graphics and UI particle systems into screen-space triangles.
class CanvasBatcher {
public:
    /// Active, enabled graphics in drawing order.
    static std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& canvas);
    /// Appends the canvas's triangles, in screen pixels, to `mesh`.
    static void Build(const Canvas& canvas, UiMesh& mesh);
};

}  // namespace engine
