#include "race/flow/VelmoraContent.h"

#include "engine/content/ComponentRegistration.h"
#include "race/flow/RaceManager.h"

// The referee carries no authored fields: the race level wires it at load.
ENGINE_REGISTER_COMPONENT(RaceManager) {}

static void linkReferee() { ENGINE_LINK_COMPONENT(RaceManager); }

namespace velmora {

void VelmoraContent::Register() {
    linkReferee();
    ENGINE_LINK_COMPONENT(ControlController);
    ENGINE_LINK_COMPONENT(LevelBase);
    ENGINE_LINK_COMPONENT(LevelRace);
    ENGINE_LINK_COMPONENT(GameMenu);
    ENGINE_LINK_COMPONENT(Velmora);
}

}  // namespace velmora
