#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

/// Something AI drivers steer away from, or towards when it is positive (a pickup).
class Obstacle : public engine::Component {
    ENGINE_COMPONENT(Obstacle)
public:
    bool active = true;
    bool isPositive = false;
    /// Avoidance radius in world units.
    float radius = 3.0f;

    engine::Vector3 GetPosition() const;
    float GetRadius() const { return radius; }

    /// Editor-only wire sphere; headless builds draw nothing.
    virtual void OnDrawGizmos() {}
};
