/*
 * Registers the race marker component, which exposes no fields to scenes.
 */
#include "devtools/CheatRace.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

ENGINE_REGISTER_COMPONENT(CheatRace) {}

}  // namespace velmora
