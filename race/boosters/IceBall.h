#pragma once
#include "race/boosters/Rocket.h"

/// A projectile whose hit freezes the target in an ice block for 3 s instead of damaging it.
class IceBall : public Rocket {
    ENGINE_COMPONENT(IceBall)
public:
    void hit() override;
};
