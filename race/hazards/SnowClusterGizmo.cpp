/*
 * Registers a marker component that has no fields to load.
 */
#include "race/hazards/SnowClusterGizmo.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(SnowClusterGizmo) {}
