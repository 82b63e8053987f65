#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

/// A whole texture (a render target, a downloaded picture) over its rectangle.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, in 0..1 coordinates.
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UiMesh& mesh, const Color& modulate, float pixelsPerUnit) override;
    std::shared_ptr<Texture> mainTexture() const override { return texture; }
};

}  // namespace engine
