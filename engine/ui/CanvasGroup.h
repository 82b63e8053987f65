#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Fades and gates a whole subtree: alpha multiplies every graphic below, interactable gates selectables,
/// blocksRaycasts lets pointers pass through.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the walk: groups above this one have no effect below it.
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// The combined effect of the enabled groups on `t` and above it.
    static Effect EffectOn(const Transform* t);
};

}  // namespace engine
