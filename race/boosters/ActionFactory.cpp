/*
 * Decides which booster a pick-up gives and keeps pools of the boosters and their projectiles.
 * create fills a weighted pick list and makes the pools that do not exist yet; getBoosterAction
 * then draws a name, and that name is the key to the other two tables. All three tables must
 * therefore list the same names, since a lookup that finds none throws.
 */
#include "race/boosters/ActionFactory.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "framework/pool/ObjectPool.h"

namespace {
constexpr int kBoosterSpares = 4;
constexpr int kDeviceSpares = 8;

// Scans in table order and returns a reference into the table. The tables are function statics, so
// the reference stays valid after the call.
template <class V>
const V& lookup(const ActionFactory::Table<V>& table, const std::string& name) {
    for (const auto& [key, value] : table)
        if (key == name) return value;
    throw std::out_of_range("Unknown booster '" + name + "'.");
}
}  // namespace

namespace {
struct RunValues {
    std::vector<std::string> actionProbabilityList;
};
}  // namespace

// The member is a reference to the list inside the run state's RunValues part, not a second list
// of its own.
std::vector<std::string>& ActionFactory::_actionProbabilityList = engine::RunState::Part<RunValues>().actionProbabilityList;

const ActionFactory::Table<std::string>& ActionFactory::_actionAIBehaviourTable() {
    static const Table<std::string> t = {
        {"BombAction", "BombAIBehaviour"},       {"ElectricRayAction", "ElectricRayAIBehaviour"},
        {"EMPAction", "EMPAIBehaviour"},         {"IceBallAction", "IceBallAIBehaviour"},
        {"MineAction", "MineAIBehaviour"},       {"RocketAction", "RocketAIBehaviour"},
        {"RepairAction", "RepairAIBehaviour"},   {"ShieldAction", "ShieldAIBehaviour"},
        {"SpeedUpAction", "SpeedUpAIBehaviour"},
    };
    return t;
}

const ActionFactory::Table<int>& ActionFactory::_actionQuantityTable() {
    static const Table<int> t = {
        {"BombAction", 1}, {"ElectricRayAction", 1}, {"EMPAction", 1},    {"IceBallAction", 1}, {"MineAction", 1},
        {"RocketAction", 1}, {"RepairAction", 1},    {"ShieldAction", 1}, {"SpeedUpAction", 2},
    };
    return t;
}

const ActionFactory::Table<int>& ActionFactory::_actionProbabilityTable() {
    // The weights add up to 140, so SpeedUpAction comes up in 25 of 140 draws, about 18%, and
    // ElectricRayAction in 10 of 140, about 7%. Changing one weight shifts the chance of every
    // booster.
    static const Table<int> t = {
        {"BombAction", 15},   {"ElectricRayAction", 10}, {"EMPAction", 15},    {"IceBallAction", 15}, {"MineAction", 15},
        {"RocketAction", 15}, {"RepairAction", 15},      {"ShieldAction", 15}, {"SpeedUpAction", 25},
    };
    return t;
}

void ActionFactory::fillProbabilityList() {
    // Cleared first, because create can run again for a later race and would otherwise grow the
    // list to 280 entries.
    _actionProbabilityList.clear();
    for (const auto& [name, weight] : _actionProbabilityTable())
        for (int i = 0; i < weight; ++i) _actionProbabilityList.push_back(name);
}

void ActionFactory::create() {
    fillProbabilityList();
    // A scene reload finds the pool of the last race still alive until the end of the frame.
    for (const auto& [name, weight] : _actionProbabilityTable()) {
        // The pool is looked up by the bare booster name, but its template is loaded by the full
        // path.
        if (!cobrill::ObjectPool::hasInstance(name)) cobrill::ObjectPool::poolInstanceFromResourses("BoosterActions/" + name, kBoosterSpares);
    }
    for (const char* device : kDevices) {
        if (!cobrill::ObjectPool::hasInstance(device))
            cobrill::ObjectPool::poolInstanceFromResourses(std::string("Devices/") + device, kDeviceSpares);
    }
}

std::string ActionFactory::getBoosterAction() {
    // Lets a draw work even if create has not run yet.
    if (_actionProbabilityList.empty()) fillProbabilityList();
    const int n = static_cast<int>(_actionProbabilityList.size());
    // n is one past the last index, so this relies on the integer Range leaving out its upper
    // bound.
    return _actionProbabilityList[static_cast<size_t>(engine::Random::Range(0, n))];
}

const std::string& ActionFactory::getBoosterAIBehaviour(const std::string& name) { return lookup(_actionAIBehaviourTable(), name); }

int ActionFactory::getBoosterQuantity(const std::string& name) { return lookup(_actionQuantityTable(), name); }
