#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/vehicles/Car.h"

class Car;

/// Base of the opponents' booster use rules: attached to the car while it holds the booster, it checks every
/// 0.5 s from 1 s after the booster was given and fires it when its test holds.
class AIBehaviour : public engine::Component {
public:
    AIBehaviour();
    AIBehaviour(const AIBehaviour& other);

    bool isActivated() const { return _isActivated; }
    Car* car() const;

    virtual void activate(Car* car);
    /// Stops checking and removes this rule from the car.
    virtual void deactivate();
    /// One check; fires the car's booster when `test` holds for a fresh random number.
    virtual void updateInvoker();
    /// The rule's firing test for the random number r in 0..1.
    virtual bool test(float /*r*/) const { return false; }

    /// 0.15 for every rigid obstacle of the car's neighbour list, other than the car, nearer than `distance` to `point`.
    float getObstacleRadiusInfluence(const engine::Vector3& point, float distance) const;
    /// 0.15 for every such obstacle nearer than `distance` and within `angle` degrees of `direction`.
    float getObstacleArcInfluence(const engine::Vector3& direction, const engine::Vector3& position, float distance,
                                  float angle) const;

protected:
    /// Crowding at the car's position moved `along` units along its forward direction.
    float crowdingAlong(float along, float distance) const;

    bool _isActivated = false;
    engine::Ref<Car> _car;

private:
    void registerMethods();
};
