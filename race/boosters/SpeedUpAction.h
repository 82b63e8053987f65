#pragma once
#include "race/boosters/BoosterAction.h"

/// A nitro burst per charge (two charges).
class SpeedUpAction : public BoosterAction {
    ENGINE_COMPONENT(SpeedUpAction)
public:
    void activate(Car* user, engine::Transform* parent) override;
};
