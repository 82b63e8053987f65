/*
 * Returns the build state to its start values and registers the fields that content can set.
 */
#include "track/Rule.h"

#include "engine/content/ComponentRegistration.h"
#include "track/RoadElement.h"

namespace velmora {

// The random source and placingLimit keep their values; the factory is kept too, but its create
// runs again.
void Rule::reset() {
    position = engine::Vector3::zero;
    level = 0;
    angle = 0.0f;
    trackLength = 0;
    seed = 1;
    trackList = {};
    placingSteps = 0;
    placingStopped = false;
    if (factory) factory->create();
}

ENGINE_REGISTER_STRUCT(Rule) {
    type.field("position", &Rule::position)
        .field("level", &Rule::level)
        .field("angle", &Rule::angle)
        .field("trackLength", &Rule::trackLength)
        .field("seed", &Rule::seed)
        .field("factory", &Rule::factory);
}

}  // namespace velmora
