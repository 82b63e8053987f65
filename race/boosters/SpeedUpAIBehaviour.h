#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when only on a straight stretch; r is not used.
class SpeedUpAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(SpeedUpAIBehaviour)
public:
    bool test(float r) const override;
};
