/*
 * Answers whether to raise the shield: half of r plus the crowding found must exceed 0.475.
 */
#include "race/boosters/ShieldAIBehaviour.h"

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"

bool ShieldAIBehaviour::test(float r) const {
    return r * 0.5f + crowdingAlong(0.0f, GlobalSettings::AI_BOOSTER_DISTANCE) > 0.475f;
}

ENGINE_REGISTER_COMPONENT(ShieldAIBehaviour) {}
