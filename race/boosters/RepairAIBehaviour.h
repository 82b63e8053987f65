#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when the more damaged, the likelier.
class RepairAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(RepairAIBehaviour)
public:
    bool test(float r) const override;
};
