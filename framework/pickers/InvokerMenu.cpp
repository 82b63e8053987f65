/*
 * Registers the component with the engine and binds no fields.
 */
#include "framework/pickers/InvokerMenu.h"

#include "engine/content/ComponentRegistration.h"

namespace cobrill {

ENGINE_REGISTER_COMPONENT(InvokerMenu) {}

}  // namespace cobrill
