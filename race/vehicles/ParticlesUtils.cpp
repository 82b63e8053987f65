/*
 * Collects the particle systems of an effect's hierarchy and gives each the same rate; a null
 * system is ignored.
 */
#include "race/vehicles/ParticlesUtils.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticlesUtils::SetEmissionRate(engine::ParticleSystem* particleSystem, float rate) {
    if (particleSystem == nullptr) return;
    for (auto* ps : particleSystem->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->SetEmissionRate(rate);
}
