#pragma once
#include "race/boosters/BoosterAction.h"

/// Fires a homing ice ball at the best target ahead.
class IceBallAction : public BoosterAction {
    ENGINE_COMPONENT(IceBallAction)
public:
    static constexpr float ANGLE = 30.0f;
    static constexpr float DISTANCE = 35.0f;

    void activate(Car* user, engine::Transform* parent) override;
};
