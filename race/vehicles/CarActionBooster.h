#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class Car;
class Obstacle;

/// What a car's booster slot needs of an action booster; every action booster derives from it.
class CarActionBooster : public engine::Component {
public:
    /// Charges left.
    virtual int count() const = 0;
    /// A new count also clears the activated state.
    virtual void setCount(int value) = 0;
    virtual bool isActivated() const = 0;
    /// Fires the booster for `user`; `parent` is where it attaches (none for the slot).
    virtual void activate(Car* user, engine::Transform* parent) = 0;

    /// An activated shield turns away hits, explosions and slow-downs.
    virtual bool isShield() const { return false; }
    /// An activated electric ray discharges into what the car touches and is disposed when the car explodes.
    virtual bool isElectricRay() const { return false; }
    virtual void discharge(Obstacle* /*target*/, const engine::Vector3& /*point*/, const engine::Vector3& /*force*/) {}
    virtual void dispose() {}

    /// The booster library fills these in; without it a booster has one charge and opponents get no rule.
    struct Factory {
        std::function<int(const std::string& name)> getBoosterQuantity;
        /// Adds the AI rule for booster `name` to the car and activates it; returns the rule.
        std::function<engine::Component*(Car& car, const std::string& name)> addAIBehaviour;
        std::function<void(engine::Component* behaviour)> deactivateAIBehaviour;
    };
    static Factory& factory();
};
