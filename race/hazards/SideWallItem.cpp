/*
 * Registers the component with no fields for content to fill.
 */
#include "race/hazards/SideWallItem.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(SideWallItem) {}
