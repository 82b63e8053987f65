/*
 * Decides whether an AI sets off its pulse.
 */
#include "race/boosters/EMPAIBehaviour.h"

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"

bool EMPAIBehaviour::test(float r) const {
    // At r = 0.96, 0.48 passes even with zero crowding.
    return r * 0.5f + crowdingAlong(0.0f, GlobalSettings::BOOSTER_EMP_DISTANCE) > 0.475f;
}

ENGINE_REGISTER_COMPONENT(EMPAIBehaviour) {}
