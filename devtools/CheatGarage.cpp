/*
 * Registers the garage marker component, which exposes no fields to scenes.
 */
#include "devtools/CheatGarage.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

ENGINE_REGISTER_COMPONENT(CheatGarage) {}

}  // namespace velmora
