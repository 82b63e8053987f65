/*
 * Answers whether to use a repair by weighing r against the share of health the car has lost.
 */
#include "race/boosters/RepairAIBehaviour.h"

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"
#include "race/vehicles/Car.h"

bool RepairAIBehaviour::test(float r) const {
    const Car* c = car();
    if (c == nullptr) return false;
    const int maxHealth = c->GetMaxHealth();
    const float damage = maxHealth > 0 ? 1.0f - static_cast<float>(c->GetHealth()) / static_cast<float>(maxHealth) : 0.0f;
    // At full health r must exceed 0.95; with half the health gone, an r of 0 is already enough.
    return r * 0.5f + damage > 0.475f;
}

ENGINE_REGISTER_COMPONENT(RepairAIBehaviour) {}
