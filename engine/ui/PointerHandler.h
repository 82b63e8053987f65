#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Implemented by components that take pointer events. The event system sends presses and clicks to the
/// nearest object at or above the hit that handles presses, and drags to the nearest one that handles drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    virtual bool handlesScroll() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    /// Down and up on the same object, without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    /// The mouse wheel turned over this object (or a child that does not take the wheel itself).
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace engine
