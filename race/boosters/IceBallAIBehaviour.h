#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others ahead.
class IceBallAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(IceBallAIBehaviour)
public:
    bool test(float r) const override;
};
