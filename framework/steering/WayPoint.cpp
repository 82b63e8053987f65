/*
 * Orders waypoints by weight for three-way comparison: weight 2 against 5 gives -1, and equal
 * weights give 0.
 */
#include "framework/steering/WayPoint.h"

#include <stdexcept>

#include "engine/content/ComponentRegistration.h"

namespace cobrill::steering {

int WayPoint::CompareTo(const engine::Object* other) const {
    if (other == nullptr) return 1;
    // The pointer form of dynamic_cast gives null for another type, which the next line turns into
    // the documented exception.
    const auto* point = dynamic_cast<const WayPoint*>(other);
    if (point == nullptr) throw std::invalid_argument("Object is not a WayPoint.");
    if (_weight < point->_weight) return -1;
    return _weight > point->_weight ? 1 : 0;
}

ENGINE_REGISTER_COMPONENT_AS(WayPoint, "cobrill.steering.WayPoint") {
    type.field("_index", &WayPoint::_index)
        .field("edges", &WayPoint::edges)
        .field("_weight", &WayPoint::_weight);
}

}  // namespace cobrill::steering
