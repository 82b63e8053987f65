#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

/// A breakable part of a car template: a contact hard enough along its normal knocks it off for good.
class DestroybleCarElement : public engine::Component {
    ENGINE_COMPONENT(DestroybleCarElement)
public:
    /// Relative speed along the contact normal above which the part goes.
    float destroyPower = 6.0f;

    /// Called by the template's own collision handling; the race itself never calls it.
    void Coll(const engine::Collision& collision);
};
