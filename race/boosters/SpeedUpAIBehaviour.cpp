/*
 * Leaves the choice to the car's AI through CanUseNitro; without a car or an AI the answer is no.
 */
#include "race/boosters/SpeedUpAIBehaviour.h"

#include "engine/content/ComponentRegistration.h"
#include "race/ai/AI.h"
#include "race/vehicles/Car.h"

bool SpeedUpAIBehaviour::test(float /*r*/) const {
    Car* c = car();
    AI* ai = c != nullptr ? c->GetAI() : nullptr;
    return ai != nullptr && ai->CanUseNitro();
}

ENGINE_REGISTER_COMPONENT(SpeedUpAIBehaviour) {}
