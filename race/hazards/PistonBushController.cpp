/*
 * Spreads the listed segments along local forward in proportion to one progress value.
 */
#include "race/hazards/PistonBushController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Vector3;

void PistonBushController::progress(float p) {
    const float k = engine::Mathf::Clamp01(p);
    for (size_t j = 0; j < _items.size(); ++j) {
        // The offset is 2 * j * k: at progress 0.5 segment 3 sits at 3 units, while segment 0
        // stays at the origin.
        if (engine::Transform* item = _items[j].get())
            item->SetLocalPosition(Vector3::Lerp(Vector3::zero, Vector3::forward * (2.0f * static_cast<float>(j)), k));
    }
}

ENGINE_REGISTER_COMPONENT(PistonBushController) { type.field("_items", &PistonBushController::_items); }
