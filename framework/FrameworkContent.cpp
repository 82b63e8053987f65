/*
 * Names the framework's components in link macros so that a single call to Register reaches them
 * all. Register runs the cobrill list, which ends by calling the steering list, and then adds
 * velmora's own three.
 */
#include "framework/FrameworkContent.h"

#include "engine/content/ComponentRegistration.h"

namespace cobrill::steering {
// Lives in the steering namespace so that the macros can take the class names unqualified; the
// other two lists are placed the same way.
static void linkSteeringComponents() {
    ENGINE_LINK_COMPONENT(WayPoint);
    ENGINE_LINK_COMPONENT(Vehicle);
    ENGINE_LINK_COMPONENT(SteeringController);
    ENGINE_LINK_COMPONENT(Path);
    ENGINE_LINK_COMPONENT(LinearPath);
    ENGINE_LINK_COMPONENT(GraphPath);
}
}  // namespace cobrill::steering

namespace cobrill {
static void linkLibraryComponents() {
    // A plain record rather than a component, hence the struct form of the macro.
    ENGINE_LINK_STRUCT(ObjectPoolEntry);
    ENGINE_LINK_COMPONENT(ComponentDispatcher);
    ENGINE_LINK_COMPONENT(ComponentProxy);
    ENGINE_LINK_COMPONENT(ScreenOverlay);
    ENGINE_LINK_COMPONENT(TextLocalizer);
    ENGINE_LINK_COMPONENT(ObjectPool);
    ENGINE_LINK_COMPONENT(InputInvalidator);
    ENGINE_LINK_COMPONENT(GeoLocationService);
    ENGINE_LINK_COMPONENT(TimerSingleton);
    ENGINE_LINK_COMPONENT(Waves);
    ENGINE_LINK_COMPONENT(MouseInputController);
    ENGINE_LINK_COMPONENT(TouchInputController);
    ENGINE_LINK_COMPONENT(InvokerMenu);
    steering::linkSteeringComponents();
}
}  // namespace cobrill

namespace velmora {

void FrameworkContent::Register() {
    cobrill::linkLibraryComponents();
    ENGINE_LINK_COMPONENT(ServiceManager);
    ENGINE_LINK_COMPONENT(FPSDisplay);
    ENGINE_LINK_COMPONENT(Stats);
}

}  // namespace velmora
