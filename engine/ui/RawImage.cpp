/*
 * Draws the chosen part of a texture as one tinted quad.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh, const Color& modulate, float) {
    if (RectTransform* rt = rectTransform()) mesh.AddRect(rt->rect(), uvRect, color() * modulate);
}

}  // namespace engine
