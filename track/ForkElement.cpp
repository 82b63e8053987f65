/*
 * Turns the fork's authored side and corner settings into the on/off state of its named side
 * pieces: each branch chooses among four pieces, the side between the branches among two.
 */
#include "track/ForkElement.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"

namespace velmora {

void ForkElement::applyState() {
    TransitionElement::applyState();
    const SideType sides[2] = {firstSide, secondSide};
    const bool corners[2] = {isFirstCorner, isSecondCorner};
    const char* labels[2] = {"FirstSide", "SecondSide"};
    for (int n = 1; n <= 2; ++n) {
        const SideType s = sides[n - 1];
        // An Undefinded branch is logged and skipped, so its four pieces keep their state and the
        // other branch is still handled.
        if (s == SideType::Undefinded) {
            engine::Log::Error(std::string(labels[n - 1]) + " Type is Undefined.");
            continue;
        }
        const std::string i = std::to_string(n);
        const bool corner = corners[n - 1];
        // At most one of the four is switched on: a Hill second branch with isSecondCorner false
        // leaves only RoadSideHillSharp_2 active.
        setSideActive("RoadSide_" + i, corner && s == SideType::Flat);
        setSideActive("RoadSideHill_" + i, corner && s == SideType::Hill);
        setSideActive("RoadSideSharp_" + i, !corner && s == SideType::Flat);
        setSideActive("RoadSideHillSharp_" + i, !corner && s == SideType::Hill);
    }
    if (side == SideType::Undefinded) engine::Log::Error("Side Type is Undefined.");
    else applySidePair("RoadSide_3", "RoadSideHill_3", side);
}

ENGINE_REGISTER_COMPONENT(ForkElement) {
    type.base<TransitionElement>()
        .field("firstSide", &ForkElement::firstSide)
        .field("secondSide", &ForkElement::secondSide)
        .field("side", &ForkElement::side)
        .field("isFirstCorner", &ForkElement::isFirstCorner)
        .field("isSecondCorner", &ForkElement::isSecondCorner);
}

}  // namespace velmora
