#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "race/vehicles/ObstacleRigid.h"

class Racer;

/// What the race referee needs of a racing car; the car derives from it, tests use a scripted one.
/// Every car is a rigid obstacle, so the referee's view sits between the two.
class RaceManagerCar : public ObstacleRigid {
public:
    /// An exploded car starts to reassemble (only while its control is enabled).
    engine::Event<RaceManagerCar*> OnRestore;
    /// Every frame of a flight that began with a take-off; the argument is the frame time.
    engine::Event<float> OnAir;

    std::shared_ptr<Racer> racer;

    virtual int GetHealth() const = 0;
    virtual int GetMaxHealth() const = 0;
    /// World units driven so far.
    virtual float distanceTraveled() const = 0;
    /// Control off; the throttle drops to 0.
    virtual void DisableControl() = 0;

protected:
    RaceManagerCar() = default;
    RaceManagerCar(const RaceManagerCar&) = default;
};
