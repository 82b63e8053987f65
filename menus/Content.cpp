/*
 * Registers Content as a component with no fields or children.
 */
#include "menus/Content.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

ENGINE_REGISTER_COMPONENT(Content) {}

}  // namespace velmora
