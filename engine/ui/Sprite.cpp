/*
 * Pairs a texture with a pixel rectangle and a pivot, and converts that rectangle to texture
 * coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFromFile(const std::string& path) {
    auto tex = Texture2D::LoadFromFile(path);
    if (!tex) {
        Log::Error("Cannot load sprite picture '" + path + "'.");
        return nullptr;
    }
    return Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
}

Rect Sprite::uvRect() const {
    // Without a usable size there is nothing to divide by, so the full range stands in.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return Rect(0, 0, 1, 1);
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // In a 128 by 64 texture, a rect at (32, 0) sized 32 by 64 becomes (0.25, 0) sized 0.25 by 1.
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace engine
