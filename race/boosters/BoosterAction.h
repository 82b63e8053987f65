#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/ai/AI.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Obstacle.h"
#include "race/vehicles/ObstacleRigid.h"
#include "race/vehicles/CarActionBooster.h"

class Car;
class ObstacleRigid;

/// Base of the nine action boosters. The pool key, the object's name and the booster's name are one string.
class BoosterAction : public CarActionBooster {
public:
    BoosterAction();
    BoosterAction(const BoosterAction& other);

    int count() const override { return _count; }
    void setCount(int value) override {
        _count = value;
        _isActivated = false;
    }
    bool isActivated() const override { return _isActivated; }
    Car* car() const;

    /// Stores the user, marks the booster in use, re-parents it (null: scene root) keeping its local values
    /// and activates it. Every booster calls this first.
    void activate(Car* user, engine::Transform* parent) override;
    /// Back to the pool; boosters schedule it by name.
    virtual void disposeInvoker();

    void OnDisable() override;

    /// The rigid obstacle of the user's neighbour list, other than the user's car, nearer than `distance` with
    /// the smallest bearing below `angle` degrees; the first in list order on equal bearings.
    ObstacleRigid* getTargetArc(const engine::Vector3& direction, const engine::Vector3& position, float distance,
                                float angle) const;

    /// The user's neighbour list, or null.
    const ObstacleList* neighbours() const;

    /// Returns a pooled object to its repository; an object that is not a pool copy is only deactivated, and one
    /// already pooled is left alone.
    static void poolBack(engine::GameObject* object);

protected:
    bool _isActivated = false;
    int _count = 1;
    engine::Ref<Car> _car;

private:
    void registerMethods();
};
