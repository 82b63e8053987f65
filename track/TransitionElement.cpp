/*
 * Sets up a height-joining piece at start by switching its child objects to suit its level. Start
 * calls applyState virtually, so a derived piece's override runs in its place.
 */
#include "track/TransitionElement.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace velmora {

void TransitionElement::Start() {
    applyState();
    dressFlora();
}

void TransitionElement::applyState() {
    // An undefined level leaves the children as authored.
    if (level == LevelType::Undefinded) return;
    const bool bridge = level == LevelType::Bridge;
    // A bridge hides the flora and turns on road shadows and collider; ground does the reverse.
    // Flora may be missing, but without RoadSurface the rest is skipped.
    if (engine::GameObject* flora = optionalChild("Flora")) flora->SetActive(!bridge);
    engine::GameObject* surface = requireChild("RoadSurface");
    if (surface == nullptr) return;
    if (auto* renderer = surface->GetComponent<engine::Renderer>()) renderer->SetCastShadows(bridge);
    if (auto* collider = surface->GetComponent<engine::Collider>()) collider->SetEnabled(bridge);
}

void TransitionElement::applySidePair(const std::string& flatName, const std::string& hillName, SideType side) const {
    if (side == SideType::Undefinded) return;
    setSideActive(flatName, side == SideType::Flat);
    setSideActive(hillName, side == SideType::Hill);
}

ENGINE_REGISTER_COMPONENT(TransitionElement) {
    // The bridge's ramp hides its surface's collider on the ground level; the piece looks it up by name.
    type.base<RoadElement>().field("level", &TransitionElement::level).child("RoadSurface");
}

}  // namespace velmora
