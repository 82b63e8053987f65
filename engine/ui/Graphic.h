#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Texture;

/// Base of everything drawn on a canvas. `color` is the authored colour; the tint is a separate multiplier
/// that selectables drive, so code reading the colour sees what was authored.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    /// Pointer hits stop at graphics with this set.
    bool raycastTarget = true;

    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }
    Canvas* canvas() const;

    /// Appends this graphic's triangles in local space (relative to the pivot): its colour times `modulate`
    /// (tint and group alpha).
    /// `pixelsPerUnit` is how many screen pixels one local unit covers (text rasterises at that density).
    virtual void PopulateMesh(UiMesh& mesh, const Color& modulate, float pixelsPerUnit);
    /// The texture the triangles sample (null: plain white).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    /// Saturation of the material (1 = as is, 0 = grey).
    virtual float saturation() const { return 1.0f; }
    /// Whether a screen point hits this graphic (its rectangle by default).
    virtual bool Raycast(const Vector2& screenPoint) const;

    friend class UiContent;  // reads fields from scene files
private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
};

}  // namespace engine
