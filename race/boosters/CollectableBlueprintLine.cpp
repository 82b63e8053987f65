/*
 * Exposes the lane's placeholder list to content as the "_items" field.
 */
#include "race/boosters/CollectableBlueprintLine.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(CollectableBlueprintLine) { type.field("_items", &CollectableBlueprintLine::_items); }
