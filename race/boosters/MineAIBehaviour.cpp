/*
 * Decides whether an AI drops a mine.
 */
#include "race/boosters/MineAIBehaviour.h"

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"

bool MineAIBehaviour::test(float r) const {
    // At r = 0.92, 0.46 passes even with zero crowding.
    return r * 0.5f + crowdingAlong(-GlobalSettings::AI_BOOSTER_DISTANCE, GlobalSettings::AI_BOOSTER_DISTANCE) > 0.45f;
}

ENGINE_REGISTER_COMPONENT(MineAIBehaviour) {}
