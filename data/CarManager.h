#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/CarSlot.h"
#include "data/CarUpgradeType.h"
#include "data/EnumCar.h"
#include "data/Save.h"

/// The car catalogue in EnumCar order and the player's owned cars, with upgrades, the garage carousel and
/// the picks of opponents' cars. Made on first use; one per run (engine::RunState).
class CarManager {
public:
    static CarManager& Instance();

    /// Reads the catalogue resource "cars" into allCarsSlots.
    void LoadCarsBase();
    /// Always kEnumCarCount places, place v holding the car of EnumCar v; a car the text lacks leaves its
    /// place empty (skipped like a hidden car). Empty when the resource is missing or unreadable.
    void LoadCars(const std::string& name);
    bool isLoaded() const { return !allCarsSlots.empty(); }

    std::shared_ptr<CarSlot> FindCarSlotByCarName(const std::string& name);
    std::shared_ptr<CarSlot> FindPlayerCarSlotByCarName(const std::string& name) const;
    void AddPlayerCar(std::shared_ptr<CarSlot> carSlot);
    void UnlockCar(const std::string& name);
    /// Rebuilds the owned cars; a saved car the catalogue lacks is skipped and a rung count past its
    /// ladder is clamped, each with a warning (the save keeps its entries).
    void SetSaveData(const std::vector<CarSlotSaver>& cars);

    static CarSlot& CalcUpgradeParametrs(CarSlot& carSlot);
    static void AddUpgrade(CarUpgradeType type, CarSlot& carSlot);

    /// Carousel neighbours, skipping hidden cars; the owned copy when the player has that car.
    std::shared_ptr<CarSlot> NextSlot(const CarSlot& carSlot);
    std::shared_ptr<CarSlot> PrevSlot(const CarSlot& carSlot);
    /// A car one step up or down the catalogue for quick-race opponents; the car itself at the ends.
    std::string GetBetterCar(const std::string& name);
    std::string GetWorseCar(const std::string& name);
    /// An opponent's car at a level of 0..1 of each ladder; null when the catalogue lacks the name.
    std::shared_ptr<CarSlot> CreateAICarSlot(const std::string& name, float upgradeLvl01);

    std::vector<std::shared_ptr<CarSlot>> allCarsSlots;
    std::vector<std::shared_ptr<CarSlot>> playerCarsSlots;
    EnumCar enumCar = EnumCar::FormulaOne;

private:
    CarManager() = default;
    void ensureLoaded();
    int indexOf(const std::string& name) const;
    bool visible(int index) const;
    std::shared_ptr<CarSlot> ownedOrCatalogue(int index) const;
};
