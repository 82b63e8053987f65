#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/CarSlot.h"
#include "engine/core/Component.h"

class Car;

namespace velmora {

/// Logs one tab-separated line of body and catalogue figures for every car placed under it, so the car
/// table can be checked in a spreadsheet.
class VehicleReporter : public engine::Component {
    ENGINE_COMPONENT(VehicleReporter)
public:
    void Awake() override;
    void Start() override;

    /// The catalogue slot whose template name is the car object's name; throws std::runtime_error
    /// "Cannot find car '<id>'." when there is none.
    std::shared_ptr<CarSlot> getCarSlot(const std::string& id) const;
    /// The report line of one car, ending in a line break.
    std::string getCarLine(const Car& car) const;

    /// A bead price counts ten coins.
    static int getCoinPrice(int price);
    static int getUpgradeCoinPrice(const CarSlot& slot);
    static int getUpgradeBeadPrice(const CarSlot& slot);
    static float getUpgradePoints(const CarSlot& slot);
    static int getLongestLadder(const CarSlot& slot);

    std::vector<std::shared_ptr<CarSlot>> _allCars;
};

}  // namespace velmora
