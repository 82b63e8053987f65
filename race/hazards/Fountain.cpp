/*
 * Registers the fountain for content files, with no fields to set.
 */
#include "race/hazards/Fountain.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(Fountain) {}
