#pragma once
#include "race/boosters/AIBehaviour.h"

/// Fires when others behind; a lower bar than the other weapons.
class MineAIBehaviour : public AIBehaviour {
    ENGINE_COMPONENT(MineAIBehaviour)
public:
    bool test(float r) const override;
};
