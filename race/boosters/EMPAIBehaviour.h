#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others within the pulse.
class EMPAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(EMPAIBehaviour)
public:
    bool test(float r) const override;
};
