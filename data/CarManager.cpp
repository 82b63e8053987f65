/*
 * Turns the car catalogue resource into a table indexed by EnumCar and keeps the player's owned
 * cars in a second list beside it. Methods that search the catalogue load it on first need and
 * resolve a name to its place in the table. Restoring a save clones catalogue entries, marks their
 * bought rungs and then recomputes the resulting values; opponents' cars are built apart from both
 * lists. The carousel and the better or worse picks walk the same table, passing over empty places
 * and hidden cars.
 */
#include "data/CarManager.h"

#include "data/CarsBase.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/GlobalSettings.h"
#include "data/JSONSaver.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/Json.h"

namespace {
// A type of its own, so that RunState can hold the manager as a part under it.
struct Made {
    std::unique_ptr<CarManager> manager;
};
// Returns the pointer by reference so that Instance can fill it.
std::unique_ptr<CarManager>& holder() { return engine::RunState::Part<Made>().manager; }

// SetSaveData lists its saved counts in this same order; changing one without the other would put
// counts on the wrong ladders.
constexpr CarUpgradeType kTypes[] = {CarUpgradeType::Handling, CarUpgradeType::Acceleration, CarUpgradeType::Speed,
                                     CarUpgradeType::Robustness};
}  // namespace

// Uses new because the constructor is private and std::make_unique could not reach it.
CarManager& CarManager::Instance() {
    auto& m = holder();
    if (!m) m.reset(new CarManager());
    return *m;
}

void CarManager::LoadCarsBase() { LoadCars(GlobalSettings::Asset_cars); }

void CarManager::LoadCars(const std::string& name) {
    // Cleared before reading, so a failed load leaves the catalogue empty and isLoaded false, and
    // the next ensureLoaded tries again.
    allCarsSlots.clear();
    const auto text = JSONSaver::LoadFromAssets(name);
    CarsBase base;
    try {
        if (text) base = engine::Json::FromJson<CarsBase>(*text);
    } catch (const std::exception& e) {
        engine::Log::Error("Car catalogue '" + name + "' cannot be read: " + e.what());
        base.carsSlots.clear();
    }
    if (base.carsSlots.empty()) {
        engine::Log::Warning("No Cars file found");
        return;
    }
    // Filled aside and moved in at the end. The name decides a car's place, so the order in the
    // text does not matter.
    std::vector<std::shared_ptr<CarSlot>> table(kEnumCarCount);
    for (const auto& slot : base.carsSlots) {
        if (!slot) continue;
        const auto car = EnumCarFromName(slot->name);
        if (!car) {
            engine::Log::Warning("Car catalogue: unknown car '" + slot->name + "' skipped.");
            continue;
        }
        auto& place = table[static_cast<std::size_t>(*car)];
        if (place) engine::Log::Warning("Car catalogue: car '" + slot->name + "' is listed twice; the last wins.");
        place = slot;
    }
    for (int i = 0; i < kEnumCarCount; ++i)
        if (!table[static_cast<std::size_t>(i)])
            engine::Log::Warning("Car catalogue: car '" + std::string(kEnumCarNames[static_cast<std::size_t>(i)]) +
                                 "' is missing.");
    allCarsSlots = std::move(table);
}

void CarManager::ensureLoaded() {
    if (!isLoaded()) LoadCarsBase();
}

// Exact, case-sensitive match. The result is also the car's EnumCar value, or -1 when no place
// holds the name.
int CarManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < allCarsSlots.size(); ++i)
        if (allCarsSlots[i] && allCarsSlots[i]->name == name) return static_cast<int>(i);
    return -1;
}

// The index must lie inside the table; an empty place counts as hidden.
bool CarManager::visible(int index) const {
    const auto& slot = allCarsSlots[static_cast<std::size_t>(index)];
    return slot && !slot->hidden;
}

// Hands out the catalogue's own slot, not a copy, so a change made through it shows in the
// catalogue.
std::shared_ptr<CarSlot> CarManager::FindCarSlotByCarName(const std::string& name) {
    ensureLoaded();
    const int i = indexOf(name);
    return i < 0 ? nullptr : allCarsSlots[static_cast<std::size_t>(i)];
}

// Searches only the owned cars and does not load the catalogue.
std::shared_ptr<CarSlot> CarManager::FindPlayerCarSlotByCarName(const std::string& name) const {
    for (const auto& slot : playerCarsSlots)
        if (slot && slot->name == name) return slot;
    return nullptr;
}

void CarManager::AddPlayerCar(std::shared_ptr<CarSlot> carSlot) { playerCarsSlots.push_back(std::move(carSlot)); }

void CarManager::UnlockCar(const std::string& name) {
    auto slot = FindCarSlotByCarName(name);
    if (!slot) {
        engine::Log::Warning("UnlockCar: car '" + name + "' is not in the catalogue.");
        return;
    }
    // The catalogue's slot itself is changed and then added to the owned cars, so both lists share
    // one object, unlike the clones SetSaveData makes.
    slot->locked = false;
    slot->hidden = false;
    AddPlayerCar(slot);
}

void CarManager::SetSaveData(const std::vector<CarSlotSaver>& cars) {
    playerCarsSlots.clear();
    ensureLoaded();
    for (const auto& saved : cars) {
        auto entry = FindCarSlotByCarName(saved.name);
        if (!entry) {
            engine::Log::Warning("Saved car '" + saved.name + "' is not in the catalogue; skipped.");
            continue;
        }
        // Purchases and rungs are recorded on the clone, not on the catalogue entry.
        auto slot = CarSlot::Clone(*entry);
        slot->bought = true;
        const int counts[] = {saved.handlingUpgrade, saved.accelerationUpgrade, saved.speedUpgrade,
                              saved.robustnessUpgrade};
        for (int t = 0; t < 4; ++t) {
            auto& ladder = slot->upgrades(kTypes[t]);
            const int size = static_cast<int>(ladder.size());
            // On a ladder of 5 rungs a saved 7 becomes 5 and a saved -1 becomes 0, each with a
            // warning.
            const int count = std::clamp(counts[t], 0, size);
            if (count != counts[t])
                engine::Log::Warning("Saved car '" + saved.name + "': " + CarUpgradeTypeName(kTypes[t]) + " upgrade " +
                                     std::to_string(counts[t]) + " clamped to " + std::to_string(count) + ".");
            // The point is the number of rungs bought, counted from the bottom, so exactly the
            // first count rungs are marked.
            slot->upgradePoint(kTypes[t]) = count;
            for (int i = 0; i < count; ++i) ladder[static_cast<std::size_t>(i)].bought = true;
        }
        // Must follow the loop, since it reads the points set there.
        CalcUpgradeParametrs(*slot);
        playerCarsSlots.push_back(slot);
    }
}

// Starts from the initial value each time, so repeated calls do not add up. With an initial 10,
// rungs of 2, 3 and 5 and two bought, the value is 15 and isMax stays false. An empty ladder with
// no points counts as full.
CarSlot& CarManager::CalcUpgradeParametrs(CarSlot& carSlot) {
    for (CarUpgradeType type : kTypes) {
        const auto& ladder = carSlot.upgrades(type);
        const int count = std::clamp(carSlot.upgradePoint(type), 0, static_cast<int>(ladder.size()));
        float value = carSlot.initial(type);
        for (int i = 0; i < count; ++i) value += ladder[static_cast<std::size_t>(i)].points;
        carSlot.current(type) = value;
        carSlot.isMax(type) = carSlot.upgradePoint(type) == static_cast<int>(ladder.size());
    }
    return carSlot;
}

// The count doubles as the index of the next rung to buy. On a ladder of 3 with 2 bought, rung 2
// is marked, the count becomes 3 and isMax turns true. Current values are not touched here;
// CalcUpgradeParametrs derives them.
void CarManager::AddUpgrade(CarUpgradeType type, CarSlot& carSlot) {
    auto& ladder = carSlot.upgrades(type);
    int& count = carSlot.upgradePoint(type);
    if (!carSlot.isMax(type) && count >= 0 && count < static_cast<int>(ladder.size())) {
        auto& rung = ladder[static_cast<std::size_t>(count)];
        rung.bought = true;
        rung.purchase = true;
        ++count;
    }
    if (count >= static_cast<int>(ladder.size())) carSlot.isMax(type) = true;
}

// The place must hold a car, as the entry is dereferenced; callers pass a visible index or one
// that indexOf found.
std::shared_ptr<CarSlot> CarManager::ownedOrCatalogue(int index) const {
    const auto& entry = allCarsSlots[static_cast<std::size_t>(index)];
    if (auto owned = FindPlayerCarSlotByCarName(entry->name)) return owned;
    return entry;
}

std::shared_ptr<CarSlot> CarManager::NextSlot(const CarSlot& carSlot) {
    ensureLoaded();
    const int n = static_cast<int>(allCarsSlots.size());
    const int start = indexOf(carSlot.name);
    int k = start < 0 ? 0 : start;
    // One turn at most: with every car hidden the scan ends on the car it started from.
    for (int step = 0; step < n; ++step) {
        // Wraps past the end: with 5 places, 4 is followed by 0. An empty table never gets here,
        // so there is no division by zero.
        k = (k + 1) % n;
        if (visible(k)) return ownedOrCatalogue(k);
    }
    return start >= 0 ? ownedOrCatalogue(start) : nullptr;
}

std::shared_ptr<CarSlot> CarManager::PrevSlot(const CarSlot& carSlot) {
    ensureLoaded();
    const int n = static_cast<int>(allCarsSlots.size());
    const int start = indexOf(carSlot.name);
    // A car not in the catalogue starts one past the end, so the first place examined is the last
    // one.
    int k = start < 0 ? n : start;
    for (int step = 0; step < n; ++step) {
        // Adding n keeps the remainder from going negative: with 5 places, 0 steps back to 4.
        k = (k - 1 + n) % n;
        if (visible(k)) return ownedOrCatalogue(k);
    }
    return start >= 0 ? ownedOrCatalogue(start) : nullptr;
}

// Better means a higher place in the table, not a comparison of values. Unlike the carousel, the
// search does not wrap.
std::string CarManager::GetBetterCar(const std::string& name) {
    ensureLoaded();
    const int n = static_cast<int>(allCarsSlots.size());
    if (n == 0) return name;
    const int found = indexOf(name);
    const int k = found < 0 ? 0 : found;
    // At the last place the search begins on the car itself instead of past the end.
    for (int i = std::min(k + 1, n - 1); i < n; ++i)
        if (visible(i)) return allCarsSlots[static_cast<std::size_t>(i)]->name;
    // No visible car from there on: the car's own name is the answer, or the given name if the
    // place is empty.
    const auto& own = allCarsSlots[static_cast<std::size_t>(k)];
    return own ? own->name : name;
}

std::string CarManager::GetWorseCar(const std::string& name) {
    ensureLoaded();
    const int n = static_cast<int>(allCarsSlots.size());
    if (n == 0) return name;
    const int found = indexOf(name);
    // An absent car counts as the first, as in GetBetterCar, so there is a car to fall back on.
    const int k = found < 0 ? 0 : found;
    // Mirrors GetBetterCar downwards; the first place begins on itself.
    for (int i = std::max(k - 1, 0); i >= 0; --i)
        if (visible(i)) return allCarsSlots[static_cast<std::size_t>(i)]->name;
    const auto& own = allCarsSlots[static_cast<std::size_t>(k)];
    return own ? own->name : name;
}

// Builds a fresh slot with the entry's initial values and ladders, so the opponent's level never
// alters the catalogue or the player's car.
std::shared_ptr<CarSlot> CarManager::CreateAICarSlot(const std::string& name, float upgradeLvl01) {
    auto entry = FindCarSlotByCarName(name);
    if (!entry) return nullptr;
    auto slot = std::make_shared<CarSlot>(entry->name);
    slot->initialHandling = entry->initialHandling;
    slot->initialAcceleration = entry->initialAcceleration;
    slot->initialSpeed = entry->initialSpeed;
    slot->initialRobustness = entry->initialRobustness;
    for (CarUpgradeType type : kTypes) {
        const auto& ladder = entry->upgrades(type);
        const int size = static_cast<int>(ladder.size());
        // The cast drops the fraction: 5 rungs at level 0.5 give 2.5, hence 2, and the full ladder
        // needs level 1. The clamp below holds levels outside 0..1 to the ladder.
        const int count = static_cast<int>(static_cast<float>(size) * upgradeLvl01);
        slot->upgradePoint(type) = std::clamp(count, 0, size);
        slot->upgrades(type) = ladder;
    }
    // Needs both points and ladders in place; it works from the points, not from the rungs' bought
    // flags.
    CalcUpgradeParametrs(*slot);
    return slot;
}
