/*
 * Shows or hides the flora of a banked piece by its level when the piece starts, and then dresses
 * it.
 */
#include "track/BankingElement.h"

#include "engine/content/ComponentRegistration.h"

namespace velmora {

void BankingElement::Start() {
    applyState();
    dressFlora();
}

void BankingElement::applyState() {
    // An undefined level keeps the flora's authored state.
    if (level == TransitionElement::LevelType::Undefinded) return;
    if (engine::GameObject* flora = optionalChild("Flora"))
        flora->SetActive(level != TransitionElement::LevelType::Bridge);
}

ENGINE_REGISTER_COMPONENT(BankingElement) { type.base<RoadElement>().field("level", &BankingElement::level); }

}  // namespace velmora
