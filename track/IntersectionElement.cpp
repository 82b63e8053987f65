/*
 * Shows the flat or hill piece on each of the crossing's four numbered sides according to its
 * authored type, after the base class has applied its own state.
 */
#include "track/IntersectionElement.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"

namespace velmora {

void IntersectionElement::applyState() {
    TransitionElement::applyState();
    const SideType sides[4] = {firstSide, secondSide, thirdSide, fourthSide};
    const char* labels[4] = {"FirstSide", "SecondSide", "ThirdSide", "FourthSide"};
    for (int n = 1; n <= 4; ++n) {
        // A side left Undefinded is logged and its pair is not touched; the remaining sides are
        // still applied.
        if (sides[n - 1] == SideType::Undefinded) {
            engine::Log::Error(std::string(labels[n - 1]) + " Type is Undefined.");
            continue;
        }
        applySidePair("RoadSide_" + std::to_string(n), "RoadSideHill_" + std::to_string(n), sides[n - 1]);
    }
}

ENGINE_REGISTER_COMPONENT(IntersectionElement) {
    type.base<TransitionElement>()
        .field("firstSide", &IntersectionElement::firstSide)
        .field("secondSide", &IntersectionElement::secondSide)
        .field("thirdSide", &IntersectionElement::thirdSide)
        .field("fourthSide", &IntersectionElement::fourthSide);
}

}  // namespace velmora
