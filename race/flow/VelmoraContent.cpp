#include "race/flow/VelmoraContent.h"

#include "engine/content/ComponentRegistration.h"

static void linkRecovery() { ENGINE_LINK_COMPONENT(ReturnToRace); }

namespace velmora {

void VelmoraContent::Register() {
    linkRecovery();
    ENGINE_LINK_COMPONENT(ControlController);
    ENGINE_LINK_COMPONENT(LevelBase);
    ENGINE_LINK_COMPONENT(LevelRace);
    ENGINE_LINK_COMPONENT(GameMenu);
    ENGINE_LINK_COMPONENT(Velmora);
}

}  // namespace velmora
