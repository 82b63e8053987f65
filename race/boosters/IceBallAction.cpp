/*
 * Sets up the booster without a parent, then fires "IceBall" through RocketAction with its own
 * distance and angle.
 */
#include "race/boosters/IceBallAction.h"

#include "engine/content/ComponentRegistration.h"
#include "race/boosters/RocketAction.h"

void IceBallAction::activate(Car* user, engine::Transform* /*parent*/) {
    BoosterAction::activate(user, nullptr);
    RocketAction::fire(*this, user, "IceBall", DISTANCE, ANGLE);
}

ENGINE_REGISTER_COMPONENT(IceBallAction) {}
