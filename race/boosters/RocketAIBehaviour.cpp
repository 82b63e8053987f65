/*
 * Answers whether to fire a rocket: half of r plus the crowding at the booster distance must
 * exceed 0.475.
 */
#include "race/boosters/RocketAIBehaviour.h"

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"

bool RocketAIBehaviour::test(float r) const {
    return r * 0.5f + crowdingAlong(GlobalSettings::AI_BOOSTER_DISTANCE, GlobalSettings::AI_BOOSTER_DISTANCE) > 0.475f;
}

ENGINE_REGISTER_COMPONENT(RocketAIBehaviour) {}
