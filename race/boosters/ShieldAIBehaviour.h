#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others around.
class ShieldAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(ShieldAIBehaviour)
public:
    bool test(float r) const override;
};
