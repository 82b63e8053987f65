/*
 * Starts a racer's record from its spawned car; driver and achievements stay unset.
 */
#include "race/flow/Racer.h"

#include <utility>

Racer::Racer(RaceManagerCar* car, std::string racerName, int32_t playerID_, float difficult_)
    : Car(car), name(std::move(racerName)), difficult(difficult_), playerID(playerID_) {}
