#pragma once

namespace engine {

class UiMesh;
class RenderTexture;

/// Draws finished UI triangles (screen pixels, lower-left origin) over what the cameras drew.
class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    /// `target` null: the screen, of `width` × `height` pixels.
    virtual void Draw(const UiMesh& mesh, RenderTexture* target, int width, int height) = 0;
};

}  // namespace engine
