/*
 * Caches the object's renderer for visibility queries and turns the engine's callback for leaving
 * view into an event.
 */
#include "race/boosters/HaloShape.h"

#include "engine/content/ComponentRegistration.h"

void HaloShape::Awake() { _renderer = GetComponent<engine::Renderer>(); }

bool HaloShape::isVisible() const {
    const engine::Renderer* r = _renderer.get();
    return r != nullptr && r->isVisible();
}

void HaloShape::OnBecameInvisible() { onBecameInvisibleEvent(); }

ENGINE_REGISTER_COMPONENT(HaloShape) {}
