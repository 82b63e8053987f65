/*
 * Links the developer components by naming each one in a link macro, reached from the single entry
 * point Register. Components of other namespaces go through small static functions, which Register
 * calls along with its own list. A new developer component needs an entry here too.
 */
#include "devtools/DevtoolsContent.h"

#include "engine/content/ComponentRegistration.h"

namespace cobrill {
// The macro gets the bare class name, so it is used inside the namespace the class belongs to.
static void linkCaptureComponents() { ENGINE_LINK_COMPONENT(ScreenCaptureSync); }
}  // namespace cobrill

namespace pennock {
static void linkCaptureComponents() { ENGINE_LINK_COMPONENT(ScreenCaptureAsync); }
}  // namespace pennock

namespace velmora::director {
static void linkDirectorComponents() { ENGINE_LINK_COMPONENT(ShieldActionSimulator); }
}  // namespace velmora::director

namespace velmora {

void DevtoolsContent::Register() {
    ENGINE_LINK_COMPONENT(ShowroomConsoleActions);
    ENGINE_LINK_COMPONENT(ConsoleVariables);
    cobrill::linkCaptureComponents();
    pennock::linkCaptureComponents();
    director::linkDirectorComponents();
    ENGINE_LINK_COMPONENT(VehicleReporter);
    ENGINE_LINK_COMPONENT(SeasonReporter);
    ENGINE_LINK_COMPONENT(TestVehicles);
    ENGINE_LINK_COMPONENT(BackendServiceTest);
    ENGINE_LINK_COMPONENT(BackendServiceStressTest);
    ENGINE_LINK_COMPONENT(AdMobNativeTest);
    ENGINE_LINK_COMPONENT(DrawSpawnPoints);
    ENGINE_LINK_COMPONENT(DrawWaypoints);
    ENGINE_LINK_COMPONENT(CosmosClusterGizmo);
    ENGINE_LINK_COMPONENT(CheatGarage);
    ENGINE_LINK_COMPONENT(CheatRace);
}

}  // namespace velmora
