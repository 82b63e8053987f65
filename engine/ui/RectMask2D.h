#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class Transform;

/// Clips everything below it to its rectangle (the viewport of a scroll view); clicks outside it pass by.
class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
public:
    /// The screen rectangle `t` is clipped to by the masks above it; false when none is.
    static bool ClipFor(const Transform* t, Rect& clip);
};

}  // namespace engine
