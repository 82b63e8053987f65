/*
 * Applies three side settings to three pairs of flat and hill side pieces, once the base class has
 * applied its own state.
 */
#include "track/ForkDeprecatedElement.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

void ForkDeprecatedElement::applyState() {
    TransitionElement::applyState();
    // No Undefinded check comes first, so applySidePair receives whatever was authored.
    applySidePair("RoadSide_1", "RoadSideHill_1", firstSide);
    applySidePair("RoadSide_2", "RoadSideHill_2", secondSide);
    applySidePair("RoadSide_3", "RoadSideHill_3", side);
}

ENGINE_REGISTER_COMPONENT(ForkDeprecatedElement) {
    type.base<TransitionElement>()
        .field("firstSide", &ForkDeprecatedElement::firstSide)
        .field("secondSide", &ForkDeprecatedElement::secondSide)
        .field("side", &ForkDeprecatedElement::side);
}

}  // namespace velmora
