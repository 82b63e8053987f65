/*
 * Gives graphics their defaults: the mesh is the whole local rectangle with full texture range,
 * ignoring pixel density, and the hit test uses the same rectangle in world space.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::PopulateMesh(UiMesh& mesh, const Color& modulate, float) {
    if (RectTransform* rt = rectTransform()) mesh.AddRect(rt->rect(), Rect(0, 0, 1, 1), color() * modulate);
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
