/*
 * Makes the hazard components known to the content system in one call. Register goes from the
 * vehicle types, which hazards refer to, through the Keyframe struct to the hazard components
 * themselves.
 */
#include "race/hazards/HazardsContent.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/math/Keyframe.h"
#include "race/hazards/BarrierController.h"
#include "race/hazards/BarrierSideController.h"
#include "race/hazards/DestructibleObstacle.h"
#include "race/hazards/Fountain.h"
#include "race/hazards/LeafClusterGizmo.h"
#include "race/hazards/Locomotive.h"
#include "race/hazards/PistonBushController.h"
#include "race/hazards/PistonController.h"
#include "race/hazards/PropellerController.h"
#include "race/hazards/PropellerFanController.h"
#include "race/hazards/RailwayManager.h"
#include "race/hazards/RocketLauncherController.h"
#include "race/hazards/SawBladeController.h"
#include "race/hazards/SawController.h"
#include "race/hazards/SideWallItem.h"
#include "race/hazards/SideWallLabelItem.h"
#include "race/hazards/SnowClusterGizmo.h"
#include "race/hazards/SnowmanController.h"
#include "race/hazards/SpawnInfo.h"
#include "race/hazards/SpeedBumpController.h"
#include "race/vehicles/VehicleContent.h"

// Outside any namespace, so the linked registration functions are the global ones.
static void linkHazardComponents() {
    // Each entry belongs to an ENGINE_REGISTER_COMPONENT block in the component's own source file.
    // Some of those files, such as Fountain.cpp, hold nothing but that block, so no other code
    // refers to them. A new hazard needs its entry here as well as its block.
    ENGINE_LINK_COMPONENT(DestructibleObstacle);
    ENGINE_LINK_COMPONENT(SnowmanController);
    ENGINE_LINK_COMPONENT(SawBladeController);
    ENGINE_LINK_COMPONENT(SawController);
    ENGINE_LINK_COMPONENT(RocketLauncherController);
    ENGINE_LINK_COMPONENT(BarrierSideController);
    ENGINE_LINK_COMPONENT(BarrierController);
    ENGINE_LINK_COMPONENT(PistonBushController);
    ENGINE_LINK_COMPONENT(PistonController);
    ENGINE_LINK_COMPONENT(SpeedBumpController);
    ENGINE_LINK_COMPONENT(PropellerController);
    ENGINE_LINK_COMPONENT(PropellerFanController);
    ENGINE_LINK_COMPONENT(SideWallItem);
    ENGINE_LINK_COMPONENT(SideWallLabelItem);
    ENGINE_LINK_COMPONENT(SpawnInfo);
    ENGINE_LINK_COMPONENT(Fountain);
    ENGINE_LINK_COMPONENT(SnowClusterGizmo);
    ENGINE_LINK_COMPONENT(LeafClusterGizmo);
    ENGINE_LINK_COMPONENT(RailwayManager);
    ENGINE_LINK_COMPONENT(Locomotive);
}

namespace velmora {

void HazardsContent::Register() {
    // Hazards name obstacles, bodies and colliders as their fields.
    VehicleContent::Register();
    // Keyframe is a plain struct and has no component block, so its fields are described here. The
    // strings are the names used by content; renaming a member in C++ leaves content valid as long
    // as its string stays.
    engine::StructRegistration<engine::Keyframe>("Keyframe")
        .field("time", &engine::Keyframe::time)
        .field("value", &engine::Keyframe::value)
        .field("inTangent", &engine::Keyframe::inTangent)
        .field("outTangent", &engine::Keyframe::outTangent);
    // Called through a global helper because a function declared inside a function body belongs to
    // the enclosing namespace, which here would be velmora.
    linkHazardComponents();
}

}  // namespace velmora
