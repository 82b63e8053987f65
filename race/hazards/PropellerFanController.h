#pragma once
#include "engine/core/Component.h"

/// The turning blades of a propeller.
class PropellerFanController : public engine::Component {
    ENGINE_COMPONENT(PropellerFanController)
public:
    /// Degrees per second about the local z axis.
    float _speed = 10.0f;

    void Update() override;
};
