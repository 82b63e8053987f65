/*
 * Declares the yes-or-no firing test, which takes r as input.
 */
#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others around.
class ElectricRayAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(ElectricRayAIBehaviour)
public:
    bool test(float r) const override;
};
