#pragma once
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

/// A rectangle of a texture drawn by images; loaded from PNG files of the content folder as asset type "Sprite".
class Sprite : public Asset {
public:
    static constexpr const char* kAssetType = "Sprite";

    /// `rect` in texture pixels (lower left origin); `pivot` as a fraction of the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f));
    /// The whole picture of a PNG file, or null (logged) when it cannot be read.
    static std::shared_ptr<Sprite> LoadFromFile(const std::string& path);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    /// The rect in texture coordinates 0..1.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
