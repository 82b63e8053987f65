#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

/// One pointer (finger id; the mouse is finger 0) as the event system hands it to handlers. Positions are
/// screen pixels from the lower left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  ///< since the previous event of this pointer
    Vector2 scrollDelta;  ///< the mouse wheel's turn this frame, in notches (y positive: scroll up)
    Ref<GameObject> pointerPress;  ///< the object that took the press
    bool dragging = false;
    /// Cleared when the pointer is dragged, so a drag never ends in a click.
    bool eligibleForClick = false;
};

}  // namespace engine
