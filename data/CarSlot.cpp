/*
 * Copies car slots, maps them to JSON and gives access to their per-stat fields by CarUpgradeType.
 * The four stats are stored as separate members, and the switches here turn a type into a
 * reference to the right one, so CarManager can treat all stats in one loop. A new stat needs a
 * case in each switch as well as lines in Clone, GetUpgradeSteps and Fields.
 */
#include "data/CarSlot.h"

namespace {
// Copies the rungs by value, so buying one in the copy leaves the source ladder unchanged.
std::vector<UpgradePoint> cloneLadder(const std::vector<UpgradePoint>& ladder) {
    std::vector<UpgradePoint> copy;
    copy.reserve(ladder.size());
    // The last member starts as false in the copy whatever the source holds; points, price and the
    // bought flag carry over.
    for (const auto& rung : ladder) copy.push_back(UpgradePoint{rung.points, rung.price, rung.bought, false});
    return copy;
}
}  // namespace

// Copies member by member, so a field added to the class must be added here too or the clone keeps
// its default.
std::shared_ptr<CarSlot> CarSlot::Clone(const CarSlot& s) {
    auto c = std::make_shared<CarSlot>(s.name);
    c->prefabName = s.prefabName;
    c->initialHandling = s.initialHandling;
    c->initialAcceleration = s.initialAcceleration;
    c->initialSpeed = s.initialSpeed;
    c->initialRobustness = s.initialRobustness;
    // The current stats too: a clone of a computed slot tunes a car like the slot itself.
    c->curHandling = s.curHandling;
    c->curAcceleration = s.curAcceleration;
    c->curSpeed = s.curSpeed;
    c->curRobustness = s.curRobustness;
    c->price = s.price;
    c->bought = s.bought;
    c->locked = s.locked;
    c->hidden = s.hidden;
    c->chance = s.chance;
    c->lockDescription = s.lockDescription;
    c->description = s.description;
    // The ladders go through cloneLadder rather than plain assignment, which would carry the last
    // member of each rung over.
    c->handlingUpgrades = cloneLadder(s.handlingUpgrades);
    c->accelerationUpgrades = cloneLadder(s.accelerationUpgrades);
    c->speedUpgrades = cloneLadder(s.speedUpgrades);
    c->robustnessUpgrades = cloneLadder(s.robustnessUpgrades);
    // The counts and the maximum flags travel with the ladders they describe, so the clone is
    // consistent without a new CalcUpgradeParametrs.
    c->curHandlingUpgardePoint = s.curHandlingUpgardePoint;
    c->curAccelerationUpgardePoint = s.curAccelerationUpgardePoint;
    c->curSpeedUpgradePoint = s.curSpeedUpgradePoint;
    c->curRobustnessUpgradePoint = s.curRobustnessUpgradePoint;
    c->isMaxHandling = s.isMaxHandling;
    c->isMaxAcceleration = s.isMaxAcceleration;
    c->isMaxSpeed = s.isMaxSpeed;
    c->isMaxRobustness = s.isMaxRobustness;
    return c;
}

// Counts bought and unbought rungs alike: ladders of 5, 5, 4 and 3 rungs give 17.
int CarSlot::GetUpgradeSteps() const {
    return static_cast<int>(handlingUpgrades.size() + accelerationUpgrades.size() + speedUpgrades.size() +
                            robustnessUpgrades.size());
}

// Returns the member itself, so changes made through the reference land in this slot and the
// reference lives only as long as the slot.
std::vector<UpgradePoint>& CarSlot::upgrades(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::Handling: return handlingUpgrades;
        case CarUpgradeType::Acceleration: return accelerationUpgrades;
        case CarUpgradeType::Speed: return speedUpgrades;
        case CarUpgradeType::Robustness: return robustnessUpgrades;
    }
    // Reached only by a value outside the four enumerators, such as a cast integer; it is then
    // treated as Handling, as in the other switches.
    return handlingUpgrades;
}

const std::vector<UpgradePoint>& CarSlot::upgrades(CarUpgradeType type) const {
    // Reuses the switch above. That overload only selects a member and writes nothing, and the
    // result is const again for the caller.
    return const_cast<CarSlot*>(this)->upgrades(type);
}

// The returned count is writable: CarManager::AddUpgrade increments it in place.
int& CarSlot::upgradePoint(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::Handling: return curHandlingUpgardePoint;
        case CarUpgradeType::Acceleration: return curAccelerationUpgardePoint;
        case CarUpgradeType::Speed: return curSpeedUpgradePoint;
        case CarUpgradeType::Robustness: return curRobustnessUpgradePoint;
    }
    return curHandlingUpgardePoint;
}

// Returns a copy, so a const slot can't be changed through it.
int CarSlot::upgradePoint(CarUpgradeType type) const { return const_cast<CarSlot*>(this)->upgradePoint(type); }

// A stored flag, not a computed one: it goes stale when a count or ladder changes unless the
// caller updates it.
bool& CarSlot::isMax(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::Handling: return isMaxHandling;
        case CarUpgradeType::Acceleration: return isMaxAcceleration;
        case CarUpgradeType::Speed: return isMaxSpeed;
        case CarUpgradeType::Robustness: return isMaxRobustness;
    }
    return isMaxHandling;
}

// The base value that CalcUpgradeParametrs starts from; that method reads it and never writes it.
float& CarSlot::initial(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::Handling: return initialHandling;
        case CarUpgradeType::Acceleration: return initialAcceleration;
        case CarUpgradeType::Speed: return initialSpeed;
        case CarUpgradeType::Robustness: return initialRobustness;
    }
    return initialHandling;
}

// The derived value, overwritten by each CalcUpgradeParametrs.
float& CarSlot::current(CarUpgradeType type) {
    switch (type) {
        case CarUpgradeType::Handling: return curHandling;
        case CarUpgradeType::Acceleration: return curAcceleration;
        case CarUpgradeType::Speed: return curSpeed;
        case CarUpgradeType::Robustness: return curRobustness;
    }
    return curHandling;
}

void CarSlot::Fields(engine::JsonMapper<CarSlot>& m) {
    // The keys are the file format and are spelled like the members, "Upgarde" included for
    // handling and acceleration; a corrected key would no longer match existing files.
    m.field("name", &CarSlot::name)
        .field("prefabName", &CarSlot::prefabName)
        .field("price", &CarSlot::price)
        .field("bought", &CarSlot::bought)
        .field("locked", &CarSlot::locked)
        .field("hidden", &CarSlot::hidden)
        .field("chance", &CarSlot::chance)
        .field("lockDescription", &CarSlot::lockDescription)
        .field("description", &CarSlot::description)
        .field("initialHandling", &CarSlot::initialHandling)
        .field("initialAcceleration", &CarSlot::initialAcceleration)
        .field("initialSpeed", &CarSlot::initialSpeed)
        .field("initialRobustness", &CarSlot::initialRobustness)
        .field("curHandling", &CarSlot::curHandling)
        .field("curAcceleration", &CarSlot::curAcceleration)
        .field("curSpeed", &CarSlot::curSpeed)
        .field("curRobustness", &CarSlot::curRobustness)
        .field("handlingUpgrades", &CarSlot::handlingUpgrades)
        .field("accelerationUpgrades", &CarSlot::accelerationUpgrades)
        .field("speedUpgrades", &CarSlot::speedUpgrades)
        .field("robustnessUpgrades", &CarSlot::robustnessUpgrades)
        .field("curHandlingUpgardePoint", &CarSlot::curHandlingUpgardePoint)
        .field("curAccelerationUpgardePoint", &CarSlot::curAccelerationUpgardePoint)
        .field("curSpeedUpgradePoint", &CarSlot::curSpeedUpgradePoint)
        .field("curRobustnessUpgradePoint", &CarSlot::curRobustnessUpgradePoint)
        .field("isMaxHandling", &CarSlot::isMaxHandling)
        .field("isMaxAcceleration", &CarSlot::isMaxAcceleration)
        .field("isMaxSpeed", &CarSlot::isMaxSpeed)
        .field("isMaxRobustness", &CarSlot::isMaxRobustness);
}
