/*
 * Finds a road piece's children by name and, on Start, adapts its plants to the scene's decoration
 * set. The set's name comes through the replaceable floraDecorationSource, which by default asks
 * the current level's environment; when it yields nothing, the plants are not touched. Any set
 * other than summer requests replacement objects and hides the authored group, while summer keeps
 * the plants and hides their shadows. Markers are searched afresh on each call, so a list shows
 * what the piece holds at that moment.
 */
#include "track/RoadElement.h"

#include <stdexcept>

#include "data/Level.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/assets/AssetsHelper.h"
#include "track/TrackRandom.h"

namespace velmora {

namespace {
constexpr const char* kSummer = "Summer";
}

void RoadElement::Start() { dressFlora(); }

std::vector<engine::GameObject*> RoadElement::waypointMarkers() const {
    std::vector<engine::GameObject*> markers;
    for (int k = 1;; ++k) {
        // Numbering has to start at 1 without gaps: with markers 1, 2 and 4 the result holds only
        // 1 and 2.
        engine::Transform* marker = transform()->Find("Waypoint_" + std::to_string(k));
        if (marker == nullptr) return markers;
        markers.push_back(marker->gameObject());
    }
}

engine::GameObject* RoadElement::getRandomObstacle(TrackRandom& random) const {
    const auto markers = waypointMarkers();
    // A piece without markers returns before the draw, so it does not advance the random source.
    if (markers.empty()) return nullptr;
    return markers[static_cast<size_t>(random.Pick(static_cast<int>(markers.size())))];
}

engine::GameObject* RoadElement::optionalChild(const std::string& name) const {
    engine::Transform* child = transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

engine::GameObject* RoadElement::requireChild(const std::string& name) const {
    engine::GameObject* child = optionalChild(name);
    if (child == nullptr) engine::Log::Warning("Road piece '" + gameObject()->name() + "' has no child '" + name + "'.");
    return child;
}

void RoadElement::setSideActive(const std::string& name, bool active) const {
    // When the side piece is missing, the warning from requireChild is the only effect.
    if (engine::GameObject* side = requireChild("RoadSideConstructor/" + name)) side->SetActive(active);
}

std::optional<std::string> RoadElement::SceneFloraDecoration() {
    Level* level = nullptr;
    try {
        level = Level::instance();
    } catch (const std::runtime_error&) {
        return std::nullopt;  // a piece outside a race scene (a tool, a test)
    }
    const Environment* environment = level->environment.get();
    if (environment == nullptr) return std::nullopt;
    return environment->floraDecoration;
}

void RoadElement::dressFlora() {
    if (!floraDecorationSource) return;
    const std::optional<std::string> set = floraDecorationSource();
    if (!set) return;
    const std::string& decoration = *set;
    engine::GameObject* flora = optionalChild("Flora");
    if (flora == nullptr) return;
    const auto children = flora->transform()->childrenSnapshot();
    if (decoration != kSummer) {
        for (engine::Transform* child : children) {
            // The set and the child's name form the request: "Winter" and "Tree" ask for
            // "Winter_Tree". The piece's own transform is passed rather than Flora's, because
            // Flora is switched off below and would hide whatever sits under it.
            AssetsHelper::InstantiateAsync(decoration + "_" + child->name(), child->position(),
                                           engine::Quaternion::identity, transform(), nullptr, this);
        }
        flora->SetActive(false);
        return;
    }
    for (engine::Transform* child : children) {
        engine::Transform* shadow = child->Find("Shadow");
        if (shadow == nullptr) {
            engine::Log::Warning("Road piece '" + gameObject()->name() + "' has no child 'Flora/" + child->name() +
                                 "/Shadow'.");
            // One plant without a shadow does not keep the others from being handled.
            continue;
        }
        shadow->gameObject()->SetActive(false);
    }
}

ENGINE_REGISTER_COMPONENT(RoadElement) { type.field("type", &RoadElement::type); }

}  // namespace velmora
