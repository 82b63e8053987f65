/*
 * Registers the component with `SnowScooterController` as its base, adding no fields.
 */
#include "race/vehicles/BigFootController.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(BigFootController) { type.base<SnowScooterController>(); }
