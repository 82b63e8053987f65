/*
 * Fills the enabled lanes with caps, one at each placeholder. Awake does all the work once,
 * creating the caps as children of this object from the template. The four lane switches decide
 * which placeholder lines are used.
 */
#include "race/boosters/CollectableBlueprint.h"

#include <numbers>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "race/boosters/CollectableCapController.h"

// The lane number is also the index into _placeHolders, so both must keep the order from left
// outer to right outer.
bool CollectableBlueprint::laneEnabled(int lane) const {
    switch (lane) {
        case 0: return _leftOuter;
        case 1: return _leftInner;
        case 2: return _rightInner;
        case 3: return _rightOuter;
        default: return false;
    }
}

void CollectableBlueprint::Awake() {
    if (!_collectableItemTemplate) return;
    // A shorter placeholder list just leaves the remaining lanes empty.
    const int lanes = std::min<int>(kLaneCount, static_cast<int>(_placeHolders.size()));
    for (int lane = 0; lane < lanes; ++lane) {
        const CollectableBlueprintLine* line = _placeHolders[static_cast<size_t>(lane)].get();
        if (line == nullptr || !laneEnabled(lane)) continue;
        // Restarts in each lane and skips missing places, so the phases follow one another without
        // gaps.
        int k = 0;
        for (const auto& holder : line->Items()) {
            const engine::Transform* place = holder.get();
            if (place == nullptr) continue;
            engine::GameObject* cap = engine::Object::Instantiate(_collectableItemTemplate.get(), transform());
            engine::Transform* t = cap->transform();
            t->SetLocalPosition(t->InverseTransformPoint(place->position()));
            if (auto* c = cap->GetComponent<CollectableCapController>())
                c->SetAnimPhase(static_cast<float>(k) * std::numbers::pi_v<float> / 5.0f);
            ++k;
        }
    }
}

ENGINE_REGISTER_COMPONENT(CollectableBlueprint) {
    type.field("_collectableItemTemplate", &CollectableBlueprint::_collectableItemTemplate)
        .field("_placeHolders", &CollectableBlueprint::_placeHolders)
        .field("_leftOuter", &CollectableBlueprint::_leftOuter)
        .field("_leftInner", &CollectableBlueprint::_leftInner)
        .field("_rightInner", &CollectableBlueprint::_rightInner)
        .field("_rightOuter", &CollectableBlueprint::_rightOuter)
        .field("_gizmoAll", &CollectableBlueprint::_gizmoAll);
}
