/*
 * Builds a table of car figures from two sources: the car objects below this one and the catalogue
 * from DataManager. Awake fetches the catalogue, and Start then joins each car to its slot by
 * object name and logs the finished rows together. The static helpers reduce a slot's prices and
 * upgrade ladders to single numbers.
 */
#include "devtools/VehicleReporter.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "data/DataManager.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Formatter.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/DestructibleVehicle.h"

namespace velmora {

namespace {
// The ladders that every total below runs over; an upgrade type left out here would be missing
// from the prices, the points and the longest ladder alike.
constexpr CarUpgradeType kLadders[] = {CarUpgradeType::Handling, CarUpgradeType::Acceleration, CarUpgradeType::Speed,
                                       CarUpgradeType::Robustness};
}  // namespace

void VehicleReporter::Awake() { _allCars = DataManager::GetCars(); }

void VehicleReporter::Start() {
    engine::Log::Warning("Vehicles:");
    // Every line is made before anything is written, so an unknown car leaves no half report.
    std::string report;
    for (Car* car : GetComponentsInChildren<Car>()) report += getCarLine(*car);
    engine::Log::Warning(report);
}

std::shared_ptr<CarSlot> VehicleReporter::getCarSlot(const std::string& id) const {
    // Null slots are skipped, and the first match wins if two slots share a name.
    for (const auto& slot : _allCars)
        if (slot && slot->prefabName == id) return slot;
    throw std::runtime_error("Cannot find car '" + id + "'.");
}

std::string VehicleReporter::getCarLine(const Car& car) const {
    const std::string& name = car.gameObject()->name();
    // Looked up before the body, since a car without a slot throws while a car without a body
    // still gets its row, with zero weight and health.
    const std::shared_ptr<CarSlot> slot = getCarSlot(name);
    const DestructibleVehicle* body = nullptr;
    if (engine::Transform* t = car.transform()->Find("Body")) body = t->gameObject()->GetComponent<DestructibleVehicle>();
    if (body == nullptr) engine::Log::Error("Car '" + name + "' has no cube body on its child 'Body'.");

    const float weight = body ? body->weight() : 0.0f;
    const int maxHealth = body ? body->maxHealth() : 0;
    const float stats = slot->initialAcceleration + slot->initialHandling + slot->initialRobustness + slot->initialSpeed;
    // The order of these entries is the column order of the table.
    const std::string fields[] = {name,
                                  engine::Formatter::FormatNumber(weight, "0.0"),
                                  std::to_string(maxHealth),
                                  std::to_string(getCoinPrice(slot->price)),
                                  std::to_string(getUpgradeCoinPrice(*slot)),
                                  std::to_string(getUpgradeBeadPrice(*slot)),
                                  engine::Formatter::ToText(stats),
                                  engine::Formatter::ToText(getUpgradePoints(*slot)),
                                  std::to_string(getLongestLadder(*slot)),
                                  std::to_string(slot->GetUpgradeSteps())};
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
    return line + "\n";
}

// The sign of a price carries its currency: 300 stays 300 coins, while -25 means 25 beads and
// counts as 250.
int VehicleReporter::getCoinPrice(int price) { return price >= 0 ? price : std::abs(price) * 10; }

int VehicleReporter::getUpgradeCoinPrice(const CarSlot& slot) {
    int sum = 0;
    for (CarUpgradeType type : kLadders)
        for (const UpgradePoint& rung : slot.upgrades(type))
            if (rung.price > 0) sum += rung.price;
    return sum;
}

int VehicleReporter::getUpgradeBeadPrice(const CarSlot& slot) {
    int sum = 0;
    for (CarUpgradeType type : kLadders)
        for (const UpgradePoint& rung : slot.upgrades(type))
            if (rung.price < 0) sum += -rung.price;
    return sum;
}

float VehicleReporter::getUpgradePoints(const CarSlot& slot) {
    float sum = 0.0f;
    for (CarUpgradeType type : kLadders)
        for (const UpgradePoint& rung : slot.upgrades(type)) sum += rung.points;
    return sum;
}

int VehicleReporter::getLongestLadder(const CarSlot& slot) {
    // Stays 0 when every ladder is empty.
    std::size_t longest = 0;
    for (CarUpgradeType type : kLadders) longest = std::max(longest, slot.upgrades(type).size());
    return static_cast<int>(longest);
}

ENGINE_REGISTER_COMPONENT(VehicleReporter) {}

}  // namespace velmora
