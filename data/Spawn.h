#pragma once
#include <memory>

#include "data/EnumCar.h"
#include "engine/platform/JsonMapper.h"

/// One opponent's start data.
class Spawn {
public:
    EnumCar spawnCar = EnumCar::FormulaOne;
    /// 0..10; the race divides it by 10 for the ladders.
    int upgradeLvl = 0;
    float aiDifficult = 1.0f;

    std::shared_ptr<Spawn> Clone() const { return std::make_shared<Spawn>(*this); }
    static void Fields(engine::JsonMapper<Spawn>& m) {
        m.field("spawnCar", &Spawn::spawnCar).field("upgradeLvl", &Spawn::upgradeLvl).field("aiDifficult", &Spawn::aiDifficult);
    }
};
