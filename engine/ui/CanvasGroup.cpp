/*
 * Multiplies the alphas and ands the flags of the enabled groups from a transform upwards: alphas
 * of 0.5 and 0.5 give 0.25, and a single false flag wins.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform* t) {
    Effect e;
    for (const Transform* p = t; p != nullptr; p = Canvas::IsOwnRoot(p) ? nullptr : p->parent()) {
        bool stop = false;
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the inner loop, so the other groups on the stopping object still count.
        if (stop) break;
    }
    return e;
}

}  // namespace engine
