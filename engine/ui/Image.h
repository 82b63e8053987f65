#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A sprite (or plain colour when it has none) over its rectangle, optionally filled part of the way.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; not-a-number is ignored.
    void SetFillAmount(float v);
    /// Keeps the sprite's proportions inside the rectangle (centred by the sprite's pivot).
    bool preserveAspect = false;

    /// Per-instance material values ("_Saturation" greys the picture out).
    void SetMaterialFloat(const std::string& name, float value) { materialFloats_[name] = value; }
    float GetMaterialFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasMaterialFloat(const std::string& name) const { return materialFloats_.count(name) != 0; }

    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, const Color& modulate, float pixelsPerUnit) override;
    std::shared_ptr<Texture> mainTexture() const override;
    float saturation() const override { return GetMaterialFloat("_Saturation", 1.0f); }

    friend class UiContent;  // reads fields from scene files
private:
    Rect drawRect() const;
    void addRadial(UiMesh& mesh, const Rect& r, const Rect& uv, const Color32& color) const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    std::map<std::string, float> materialFloats_;
};

}  // namespace engine
