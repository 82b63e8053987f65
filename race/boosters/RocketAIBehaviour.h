#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others ahead.
class RocketAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(RocketAIBehaviour)
public:
    bool test(float r) const override;
};
