/*
 * Adds one side to the transition piece: the base class applies the level, then the matching side
 * child is shown.
 */
#include "track/UnderBridgeElement.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

void UnderBridgeElement::applyState() {
    TransitionElement::applyState();
    applySidePair("RoadSide", "RoadSideHill", side);
}

ENGINE_REGISTER_COMPONENT(UnderBridgeElement) {
    type.base<TransitionElement>().field("side", &UnderBridgeElement::side);
}

}  // namespace velmora
