/*
 * Prepares a race level and puts cars into it. Init picks the main path, sets the shadow distance
 * and collects the obstacles in the loaded scenes. SpawnCar builds a car from its catalogue slot,
 * turns the slot's tuning values into driving parameters and adds the car to the same obstacle
 * list.
 */
#include "race/flow/LevelBase.h"

#include <algorithm>
#include <stdexcept>

#include "data/CarManager.h"
#include "data/GlobalSettings.h"
#include "data/ShareData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/render/QualitySettings.h"
#include "framework/assets/ResourceLoader.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Obstacle.h"

namespace velmora {

namespace {
/// Every active component of type T in the loaded scenes, roots in order, depth first.
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> out;
    for (engine::Scene* scene : engine::SceneManager::loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(false)) out.push_back(c);
    return out;
}
}  // namespace

// The first path with Priority 0 in scene order wins and later ones are ignored. With none it
// throws, which stops Init before the obstacles are collected.
GraphPath* LevelBase::FindRaceGraph() {
    for (GraphPath* g : FindAll<GraphPath>())
        if (g->Priority == 0) return g;
    throw std::out_of_range("LevelBase: the scene has no GraphPath with Priority 0.");
}

void LevelBase::Init() {
    graphPath = FindRaceGraph();
    engine::QualitySettings::shadowDistance = kShadowDistance;
    for (Obstacle* o : FindAll<Obstacle>()) AddObstacle(o);
    engine::Log::Info("LevelBase.Init();");
}

void LevelBase::AddObstacle(Obstacle* obstacle) { obstacles->push_back(obstacle); }

// Matches by address and drops every entry for the obstacle, duplicates included; one that is not
// listed changes nothing.
void LevelBase::RemoveObstacle(Obstacle* obstacle) {
    obstacles->erase(std::remove_if(obstacles->begin(), obstacles->end(),
                                    [obstacle](const engine::Ref<Obstacle>& o) { return o.get() == obstacle; }),
                     obstacles->end());
}

// Returns null, after logging why, when the catalogue entry, the template or its Car component is
// missing. A negative playerID makes a computer-driven car tuned by upgradeLvl; otherwise the
// tuning comes from the player's garage and upgradeLvl is not used.
Car* LevelBase::SpawnCar(const std::string& carName, int playerID, const engine::Vector3& position,
                         const engine::Quaternion& rotation, float upgradeLvl) {
    CarManager& cars = CarManager::Instance();
    std::shared_ptr<CarSlot> slot = cars.FindCarSlotByCarName(carName);
    if (!slot) {
        engine::Log::Error("LevelBase: no car '" + carName + "' in the catalogue.");
        return nullptr;
    }
    // A carTemplates callback, when set, replaces loading from the resources and gets the bare
    // prefab name without the "Cars/" folder.
    std::shared_ptr<engine::GameObject> prefab =
        carTemplates ? carTemplates(slot->prefabName) : ResourceLoader::LoadRes<engine::GameObject>("Cars/" + slot->prefabName);
    if (!prefab) {
        engine::Log::Error("LevelBase: no template 'Cars/" + slot->prefabName + "' for the car '" + carName + "'.");
        return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(prefab.get(), position, rotation);
    go->SetName("vehicle_" + slot->prefabName);
    Car* car = go->GetComponent<Car>();
    if (car == nullptr) {
        engine::Log::Error("LevelBase: the template of '" + carName + "' has no Car.");
        // The instance is already in the scene at this point, so it has to be removed before
        // giving up.
        engine::Object::Destroy(go);
        return nullptr;
    }
    // The catalogue slot is the default. A computer-driven car swaps it for its own tuned slot
    // below, while the player's car keeps it and takes only the computed parameters from the
    // garage.
    car->carslot = slot;
    std::shared_ptr<CarSlot> tuning;
    if (playerID < 0) {
        tuning = cars.CreateAICarSlot(carName, upgradeLvl);
        if (tuning) car->carslot = tuning;
    } else if (std::shared_ptr<CarSlot> garage = cars.FindPlayerCarSlotByCarName(ShareData::curPlayerCar)) {
        tuning = CarSlot::Clone(CarManager::CalcUpgradeParametrs(*garage));
    } else {
        engine::Log::Warning("LevelBase: the player has no car '" + ShareData::curPlayerCar + "'; using the catalogue's.");
    }
    // Without any tuning the catalogue slot supplies the values. They are set before Init, so that
    // Init runs on a car that is already tuned and listed.
    CalculateParametrs(*car, tuning ? *tuning : *slot);
    AddObstacle(car);
    car->Init();
    return car;
}

// Each slot value is a share of the way from a minimum to a maximum: 0 gives the minimum, 0.5 the
// midpoint and 1 the maximum. curHandling feeds traction, torque and the tilt limits at once, so a
// change to it shifts all of them.
void LevelBase::CalculateParametrs(Car& car, const CarSlot& slot) {
    using G = GlobalSettings;
    using engine::Mathf;
    car.traction = Mathf::Lerp(G::UPGRADE_MIN_HANDLING, G::UPGRADE_MAX_HANDLING, slot.curHandling);
    car.acceleration = Mathf::Lerp(G::UPGRADE_MIN_ACCELERATION, G::UPGRADE_MAX_ACCELERATION, slot.curAcceleration);
    car.maxSpeed = Mathf::Clamp(Mathf::Lerp(G::UPGRADE_MIN_SPEED, G::UPGRADE_MAX_SPEED, slot.curSpeed), 0.0f,
                                G::UPGRADE_MAX_SPEED);
    car.torqueAcceleration = Mathf::Lerp(G::CAR_MIN_TORQUE, G::CAR_MAX_TORQUE, slot.curHandling);
    car.robustness = Mathf::Lerp(G::UPGRADE_MIN_ROBUSTNESS, G::UPGRADE_MAX_ROBUSTNESS, slot.curRobustness);
    // Better handling, smaller tilt limits.
    car.blank.x = Mathf::Lerp(G::CAR_MAX_SLOPE_ANGLES.x, G::CAR_MIN_SLOPE_ANGLES.x, slot.curHandling);
    // The limits are passed in reverse, maximum first: handling 0 gives the widest tilt and 1 the
    // narrowest.
    car.blank.z = Mathf::Lerp(G::CAR_MAX_SLOPE_ANGLES.z, G::CAR_MIN_SLOPE_ANGLES.z, slot.curHandling);
}

ENGINE_REGISTER_COMPONENT(LevelBase) {
    type.field("spawnPoints", &LevelBase::spawnPoints)
        .field("levelTransform", &LevelBase::levelTransform)
        .field("graphPath", &LevelBase::graphPath);
}

}  // namespace velmora
