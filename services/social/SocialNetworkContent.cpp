/*
 * Links CoroutinerInstance into the program so that scene files can use it.
 */
#include "services/social/SocialNetworkContent.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

void SocialNetworkContent::Register() { ENGINE_LINK_COMPONENT(CoroutinerInstance); }

}  // namespace velmora
