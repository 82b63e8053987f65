#pragma once
#include "race/boosters/BoosterSpeedUpController.h"

/// The slow-down pad: the speed-up pad's look, but it slows the car.
class BoosterSpeedDownController : public BoosterSpeedUpController {
    ENGINE_COMPONENT(BoosterSpeedDownController)
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
