/*
 * Registers the leaf marker, which has no fields to set.
 */
#include "race/hazards/LeafClusterGizmo.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(LeafClusterGizmo) {}
