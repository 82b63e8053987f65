/*
 * Walks from a transform up to its canvas root and intersects the world rectangles of the enabled
 * masks it meets, the transform's own included.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask2D::ClipFor(const Transform* t, Rect& clip) {
    bool any = false;
    for (const Transform* p = t; p != nullptr; p = Canvas::IsOwnRoot(p) ? nullptr : p->parent()) {
        auto* m = p->GetComponent<RectMask2D>();
        const RectTransform* rt = RectTransform::Of(p);
        if (m == nullptr || !m->enabled() || rt == nullptr) continue;
        Rect r = rt->worldRect();
        if (!any) {
            clip = r;
            any = true;
        } else {
            // Overlap of both: x spans 0..100 and 60..200 leave 60..100.
            clip = Rect::MinMaxRect(std::max(clip.xMin(), r.xMin()), std::max(clip.yMin(), r.yMin()),
                                    std::min(clip.xMax(), r.xMax()), std::min(clip.yMax(), r.yMax()));
        }
    }
    // When false, clip was left untouched.
    return any;
}

}  // namespace engine
