#pragma once
#include "race/vehicles/SnowScooterController.h"

/// The cube body of a big foot: its snow spray behaves as the snow scooter's.
class BigFootController : public SnowScooterController {
    ENGINE_COMPONENT(BigFootController)
};
