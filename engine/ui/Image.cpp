/*
 * Turns a sprite or plain colour into mesh geometry: one quad for a simple or straight fill, a fan
 * of triangles for a radial one. PopulateMesh takes its rectangle from drawRect, which may shrink
 * it to the sprite's proportions, and then cuts rectangle and texture coordinates by the same fill
 * fraction. The fill amount is held within 0..1 by its setter, and the mesh code relies on that
 * range.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::SetFillAmount(float v) {
    // Tested before the clamp, because std::clamp hands not-a-number back unchanged.
    if (std::isnan(v)) return;
    fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

float Image::GetMaterialFloat(const std::string& name, float fallback) const {
    auto it = materialFloats_.find(name);
    return it == materialFloats_.end() ? fallback : it->second;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || rt == nullptr) return;
    // With both anchors at one point the parent's size no longer adds to the rectangle, so the
    // size delta set next is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_->rect().size());
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return sprite_ ? std::static_pointer_cast<Texture>(sprite_->texture()) : nullptr;
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return Rect();
    Rect r = rt->rect();
    if (!preserveAspect || !sprite_ || sprite_->rect().width <= 0 || sprite_->rect().height <= 0) return r;
    float spriteRatio = sprite_->rect().width / sprite_->rect().height;
    // A rectangle without height counts as ratio 0, which avoids the division.
    float rectRatio = r.height > 0 ? r.width / r.height : 0;
    Vector2 pivot = sprite_->pivot();
    // The sprite is relatively wider than the rectangle, so the width stays and the height
    // shrinks. A 200x100 sprite in a 100x100 rectangle gets h = 50, and a pivot of 0.5 moves it up
    // by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh, const Color& modulate, float) {
    Color32 color = this->color() * modulate;
    Rect r = drawRect();
    Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    if (type == Type::Simple) {
        mesh.AddRect(r, uv, color);
        return;
    }
    // An empty fill adds no geometry at all.
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        addRadial(mesh, r, uv, color);
        return;
    }
    bool horizontal = fillMethod == FillMethod::Horizontal;
    int axis = horizontal ? 0 : 1;
    // Cutting the texture range by the same fraction uncovers the picture instead of squeezing it:
    // at 0.25 a 200 wide rectangle shows 50, and a 0..1 range shows 0.25 of the texture.
    float extent = r.size()[axis] * fillAmount_, uvExtent = uv.size()[axis] * fillAmount_;
    if (fillOrigin == 1) {
        if (horizontal) {
            r.SetXMin(r.xMax() - extent);
            uv.SetXMin(uv.xMax() - uvExtent);
        } else {
            r.SetYMin(r.yMax() - extent);
            uv.SetYMin(uv.yMax() - uvExtent);
        }
    } else if (horizontal) {
        r.width = extent;
        uv.width = uvExtent;
    } else {
        r.height = extent;
        uv.height = uvExtent;
    }
    mesh.AddRect(r, uv, color);
}

void Image::addRadial(UiMesh& mesh, const Rect& r, const Rect& uv, const Color32& color) const {
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    auto toUv = [&](const Vector2& p) {
        return Vector2(uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height);
    };
    // Follows a ray from the centre to the border. The nearer of the vertical and horizontal sides
    // wins; a ray almost parallel to a side gets a huge distance for it, so the other decides.
    // With half sizes 100 and 50, 45 degrees reaches (50, 50).
    auto edgePoint = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d(std::cos(a), std::sin(a));
        float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f,
                           std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f);
        return c + d * t;
    };
    static const float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = fillAmount_ * 360.0f;
    // Angles are kept as offsets from the start in the fill direction. Each corner inside the
    // sweep needs its own step, or a triangle spanning two sides would cut that corner off.
    std::vector<float> steps{0.0f};
    float cornerDeg = std::atan2(hh, hw) * Mathf::Rad2Deg;
    for (float corner : {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg}) {
        // Adding 720 keeps the value positive before fmod. In a square filled clockwise from the
        // bottom, the corner at 225 gives (225 + 90) * -1 + 720 = 405, so 45.
        float phi = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (phi > 0.0f && phi < sweep) steps.push_back(phi);
    }
    // Neighbouring steps become triangles, so they must be in order. Half a square from the bottom
    // gives 0, 45, 135, 180: three triangles.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    UiVertex centre{c, toUv(c), color};
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vector2 a = edgePoint(start + dir * steps[i]), b = edgePoint(start + dir * steps[i + 1]);
        mesh.AddTriangle(centre, {a, toUv(a), color}, {b, toUv(b), color});
    }
}

}  // namespace engine
