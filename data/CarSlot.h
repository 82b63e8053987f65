/*
 * Holds a car's price, state flags, initial and current stats, and one upgrade ladder per stat,
 * reached by type through the accessors.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/CarUpgradeType.h"
#include "data/UpgradePoint.h"
#include "engine/platform/JsonMapper.h"

/// One car, in the catalogue or in the garage. Stats are normalised to 0..1.
class CarSlot {
public:
    CarSlot() = default;
    explicit CarSlot(std::string name_) : name(std::move(name_)) {}

    std::string name;
    std::string prefabName;
    /// 0 or more in coins, negative in beads.
    int price = 10000;
    bool bought = false;
    // Locked by default; CarManager::UnlockCar clears this flag together with hidden.
    bool locked = true;
    bool hidden = false;
    /// Weight on the prize wheel.
    int chance = 1;
    std::string lockDescription = "LockDescription";
    std::string description = "description";
    float initialHandling = 0, initialAcceleration = 0, initialSpeed = 0, initialRobustness = 0;
    // Derived by CarManager::CalcUpgradeParametrs from the initial stats and the bought rungs.
    float curHandling = 0, curAcceleration = 0, curSpeed = 0, curRobustness = 0;
    std::vector<UpgradePoint> handlingUpgrades, accelerationUpgrades, speedUpgrades, robustnessUpgrades;
    // The four counts say how many rungs of each ladder are bought, which is also the index of the
    // next rung to buy.
    int curHandlingUpgardePoint = 0;
    int curAccelerationUpgardePoint = 0;
    int curSpeedUpgradePoint = 0;
    int curRobustnessUpgradePoint = 0;
    // Set when a count reaches the size of its ladder.
    bool isMaxHandling = false, isMaxAcceleration = false, isMaxSpeed = false, isMaxRobustness = false;

    // The clone shares no rungs with the source.
    static std::shared_ptr<CarSlot> Clone(const CarSlot& source);
    /// Rungs of all four ladders.
    int GetUpgradeSteps() const;

    std::vector<UpgradePoint>& upgrades(CarUpgradeType type);
    const std::vector<UpgradePoint>& upgrades(CarUpgradeType type) const;
    int& upgradePoint(CarUpgradeType type);
    int upgradePoint(CarUpgradeType type) const;
    bool& isMax(CarUpgradeType type);
    float& initial(CarUpgradeType type);
    float& current(CarUpgradeType type);

    static void Fields(engine::JsonMapper<CarSlot>& m);
};
