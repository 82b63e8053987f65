/*
 * Registers the marker with content, with no fields.
 */
#include "race/hazards/SpawnInfo.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(SpawnInfo) {}
