/*
 * Maps the catalogue's list of cars to and from JSON under the key "carsSlots".
 */
#pragma once
#include <memory>
#include <vector>

#include "data/CarSlot.h"
#include "engine/platform/JsonMapper.h"

/// The catalogue file's record.
struct CarsBase {
    std::vector<std::shared_ptr<CarSlot>> carsSlots;
    static void Fields(engine::JsonMapper<CarsBase>& m) { m.field("carsSlots", &CarsBase::carsSlots); }
};
