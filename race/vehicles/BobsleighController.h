#pragma once
#include "race/vehicles/SnowScooterController.h"

/// The cube body of a bobsleigh: its snow spray behaves as the snow scooter's.
class BobsleighController : public SnowScooterController {
    ENGINE_COMPONENT(BobsleighController)
};
