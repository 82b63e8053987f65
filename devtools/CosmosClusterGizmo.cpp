/*
 * Registers the marker component, which has no fields to load.
 */
#include "devtools/CosmosClusterGizmo.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

ENGINE_REGISTER_COMPONENT(CosmosClusterGizmo) {}

}  // namespace velmora
