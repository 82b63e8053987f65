/*
 * Registers the component with `SnowScooterController` as its base, adding no fields.
 */
#include "race/vehicles/BobsleighController.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(BobsleighController) { type.base<SnowScooterController>(); }
