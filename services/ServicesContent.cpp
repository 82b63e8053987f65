/*
 * Links in the registration of PaparazzoController, the one component named here.
 */
#include "services/ServicesContent.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

void ServicesContent::Register() { ENGINE_LINK_COMPONENT(PaparazzoController); }

}  // namespace velmora
