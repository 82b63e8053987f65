#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others behind.
class BombAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(BombAIBehaviour)
public:
    bool test(float r) const override;
};
