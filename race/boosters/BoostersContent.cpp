/*
 * Connects the boosters to code that reaches them through function hooks. Register links the
 * component types, then fills the slots of the car booster factory, the race level, the obstacle
 * rules and the trackside launcher. Cars pass booster names as strings, which the hooks turn into
 * quantities and AI components; other hooks take a plain game object and look for the mine or
 * rocket on it. The hooks capture nothing, so a second call assigns the same behaviour again.
 */
#include "race/boosters/BoostersContent.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "race/boosters/AIBehaviour.h"
#include "race/boosters/ActionFactory.h"
#include "race/boosters/MineAction.h"
#include "race/boosters/Rocket.h"
#include "race/flow/Velmora.h"
#include "race/hazards/RocketLauncherController.h"
#include "race/vehicles/Car.h"
#include "track/ObstacleRule.h"

// Outside any namespace, so the linked registration functions are the global ones.
static void linkBoosterComponents() {
    ENGINE_LINK_COMPONENT(HaloMaterial);
    ENGINE_LINK_COMPONENT(HaloShape);
    ENGINE_LINK_COMPONENT(SpeedUpAction);
    ENGINE_LINK_COMPONENT(RepairAction);
    ENGINE_LINK_COMPONENT(ShieldAction);
    ENGINE_LINK_COMPONENT(ElectricRayAction);
    ENGINE_LINK_COMPONENT(EMPAction);
    ENGINE_LINK_COMPONENT(RocketAction);
    ENGINE_LINK_COMPONENT(IceBallAction);
    ENGINE_LINK_COMPONENT(BombAction);
    ENGINE_LINK_COMPONENT(MineAction);
    ENGINE_LINK_COMPONENT(Rocket);
    ENGINE_LINK_COMPONENT(IceBall);
    ENGINE_LINK_COMPONENT(IceBlock);
    ENGINE_LINK_COMPONENT(BombAIBehaviour);
    ENGINE_LINK_COMPONENT(ElectricRayAIBehaviour);
    ENGINE_LINK_COMPONENT(EMPAIBehaviour);
    ENGINE_LINK_COMPONENT(IceBallAIBehaviour);
    ENGINE_LINK_COMPONENT(MineAIBehaviour);
    ENGINE_LINK_COMPONENT(RocketAIBehaviour);
    ENGINE_LINK_COMPONENT(RepairAIBehaviour);
    ENGINE_LINK_COMPONENT(ShieldAIBehaviour);
    ENGINE_LINK_COMPONENT(SpeedUpAIBehaviour);
    ENGINE_LINK_COMPONENT(BoosterController);
    ENGINE_LINK_COMPONENT(BoosterActionController);
    ENGINE_LINK_COMPONENT(BoosterRepairController);
    ENGINE_LINK_COMPONENT(BoosterSpeedUpController);
    ENGINE_LINK_COMPONENT(BoosterSpeedDownController);
    ENGINE_LINK_COMPONENT(CollectableCapController);
    ENGINE_LINK_COMPONENT(CollectableBlueprintLine);
    ENGINE_LINK_COMPONENT(CollectableBlueprint);
}

namespace velmora {

void BoostersContent::Register() {
    // addAIBehaviour creates its component by type name, so the types have to be linked before
    // that hook runs.
    linkBoosterComponents();

    CarActionBooster::Factory& f = CarActionBooster::factory();
    f.getBoosterQuantity = [](const std::string& name) { return ActionFactory::getBoosterQuantity(name); };
    // Looks up the rule type for the booster name, adds it to the car's object and starts it for
    // that car.
    f.addAIBehaviour = [](Car& car, const std::string& name) -> engine::Component* {
        auto* rule = dynamic_cast<AIBehaviour*>(engine::ComponentRegistry::Add(car.gameObject(), ActionFactory::getBoosterAIBehaviour(name)));
        // The cast yields null both when no component was added and when the added one is not an
        // AIBehaviour; the caller then gets null.
        if (rule == nullptr) {
            engine::Log::Error("Booster '" + name + "' has no AI rule.");
            return nullptr;
        }
        rule->activate(&car);
        return rule;
    };
    f.deactivateAIBehaviour = [](engine::Component* behaviour) {
        // Casting a null pointer gives null, so the result of a failed addAIBehaviour can be
        // passed in here.
        if (auto* rule = dynamic_cast<AIBehaviour*>(behaviour)) rule->deactivate();
    };

    Velmora::createActions = [] { ActionFactory::create(); };
    ObstacleRule::secureMine = [](engine::GameObject* obstacle) {
        if (obstacle == nullptr) return;
        // An obstacle without a MineAction is left as it is.
        if (auto* mine = obstacle->GetComponent<MineAction>()) mine->secure();
    };
    // The trackside launcher's rockets come from the same "Rocket" pool the race level fills for the booster.
    RocketLauncherController::activateRocket = [](engine::GameObject* projectile, Car* target) {
        if (projectile == nullptr) return;
        // A projectile without a Rocket component is ignored. The target is handed on unchecked,
        // null included.
        if (auto* rocket = projectile->GetComponent<Rocket>()) rocket->activate(nullptr, target);
    };
}

}  // namespace velmora
