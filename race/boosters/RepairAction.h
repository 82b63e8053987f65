#pragma once
#include "race/boosters/BoosterAction.h"

/// Puts 20 cubes back on the car.
class RepairAction : public BoosterAction {
    ENGINE_COMPONENT(RepairAction)
public:
    static constexpr int kRepairCount = 20;

    void activate(Car* user, engine::Transform* parent) override;
};
