/*
 * Gathers the waypoints below the path object and keeps the state that the derived paths move
 * through: the point list, the root and the current position. Start only calls initialize, so a
 * derived class that overrides Start has to call initialize itself.
 */
#include "framework/steering/Path.h"

#include <stdexcept>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/steering/WayPoint.h"

namespace cobrill::steering {

bool Path::isFinished() { throw std::runtime_error("Method isFinished is abstract."); }

void Path::setNextWaypoint() { throw std::runtime_error("Method setNextWaypoint is abstract."); }

void Path::createRandomPath(int /*wayPointsCount*/) { throw std::runtime_error("Method createRandomPath is abstract."); }

void Path::Start() { initialize(); }

void Path::initialize() {
    // Clearing first lets initialize run again without listing points twice. The target index is
    // left as it was.
    _points.clear();
    for (WayPoint* point : collectPoints()) {
        point->_isTraversed = false;
        _points.emplace_back(point);
    }
    _rootPoint = _points.empty() ? nullptr : _points.front().get();
    // Start on the first point, so a looped path comes back to the one after it.
    _currentPointIndex = _points.empty() ? -1 : 0;
}

std::vector<WayPoint*> Path::collectPoints() const { return GetComponentsInChildren<WayPoint>(); }

// Returns the point's own _index, which need not be its place in _points. Squared distances order
// the points the same way as real ones and save the square root.
int Path::getClosestWayPointIndex(const engine::Vector3& position) const {
    int best = -1;
    bool found = false;
    float bestSqr = 0;
    for (const auto& ref : _points) {
        WayPoint* point = ref.get();
        if (point == nullptr) continue;
        const float sqr = (point->transform()->position() - position).sqrMagnitude();
        // The flag lets the first point in whatever its distance, since bestSqr starts at 0 and no
        // square is below that.
        if (!found || sqr < bestSqr) {
            found = true;
            best = point->_index;
            bestSqr = sqr;
        }
    }
    return best;
}

void Path::nameWayPoint(WayPoint* point, const std::string& name) {
    if (point != nullptr && point->gameObject()->name() != name) point->gameObject()->SetName(name);
}

ENGINE_REGISTER_COMPONENT_AS(Path, "cobrill.steering.Path") {
    type.base<ComponentProxy>().field("pathColor", &Path::pathColor).field("pointRadius", &Path::pointRadius);
}

}  // namespace cobrill::steering
