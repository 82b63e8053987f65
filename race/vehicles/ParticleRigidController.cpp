/*
 * Registers the debris marker component without exposing any fields to content.
 */
#include "race/vehicles/ParticleRigidController.h"

#include "engine/content/ComponentRegistration.h"

ENGINE_REGISTER_COMPONENT(ParticleRigidController) {}
