#include "framework/FrameworkContent.h"

#include "engine/content/ComponentRegistration.h"

namespace cobrill {
static void linkLibraryComponents() {
    ENGINE_LINK_STRUCT(ObjectPoolEntry);
    ENGINE_LINK_COMPONENT(ComponentDispatcher);
    ENGINE_LINK_COMPONENT(ComponentProxy);
    ENGINE_LINK_COMPONENT(ScreenOverlay);
    ENGINE_LINK_COMPONENT(TextLocalizer);
    ENGINE_LINK_COMPONENT(ObjectPool);
    ENGINE_LINK_COMPONENT(InputInvalidator);
    ENGINE_LINK_COMPONENT(GeoLocationService);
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
