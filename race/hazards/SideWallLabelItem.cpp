/*
 * Makes the label component known to content, without any fields.
 */
#include "race/hazards/SideWallLabelItem.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(SideWallLabelItem) {}
