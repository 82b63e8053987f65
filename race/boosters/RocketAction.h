#pragma once
#include <string>

#include "race/boosters/BoosterAction.h"

/// Fires a homing rocket at the best target ahead.
class RocketAction : public BoosterAction {
    ENGINE_COMPONENT(RocketAction)
public:
    static constexpr float ANGLE = 30.0f;
    static constexpr float DISTANCE = 40.0f;

    void activate(Car* user, engine::Transform* parent) override;

    /// Where a projectile leaves the car: 1.5 up and 2 ahead, pitched 15 degrees nose-up.
    static void placeLaunch(const Car& user, engine::Transform& projectile);
    /// The shared firing of the rocket and the ice ball: target, projectile from the pool `device`, slot spent.
    static void fire(BoosterAction& booster, Car* user, const std::string& device, float distance, float angle);
};
