/*
 * Steps through the waypoints in list order, with _iterator as the signed step and
 * _currentPointIndex as the point being headed for. A caller reads currentPoint, and calls
 * setNextWaypoint when it gets there, which either advances or reports completion. Setting a
 * target point can turn the direction around and changes where isFinished reports the end.
 */
#include "framework/steering/LinearPath.h"

#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "framework/events/CustomEvent.h"
#include "framework/pickers/GizmoLines.h"
#include "framework/pickers/GizmosLite.h"
#include "framework/steering/WayPoint.h"

namespace cobrill::steering {

void LinearPath::iterator(int value) {
    if (value == 0) throw std::invalid_argument("Iterator should be a non thero value.");
    _iterator = value;
}

void LinearPath::targetPointIndex(int value) {
    _targetPointIndex = value;
    // A negative value only clears the target; it lies in no direction.
    if (value < 0) return;
    if (value > _currentPointIndex && _iterator < 0) {
        _iterator = 1;
        // The current point is the one being approached, so turning around also moves it one step
        // back the other way. With current point 3, step 1 and target 1, the step becomes -1 and
        // the current point 2.
        _currentPointIndex += _iterator;
    } else if (value < _currentPointIndex && _iterator > 0) {
        _iterator = -1;
        _currentPointIndex += _iterator;
    }
}

// The target takes precedence over the ends of the path. The comparison is exact, so a step larger
// than one must land on the final point itself to finish.
bool LinearPath::isFinished() {
    if (_targetPointIndex >= 0) return _currentPointIndex == _targetPointIndex;
    return _iterator < 0 ? _currentPointIndex == 0 : _currentPointIndex == lastPosition();
}

void LinearPath::setNextWaypoint() {
    if (isFinished()) {
        CustomEvent complete(CustomEvent::COMPLETE);
        dispatchEvent(complete);
        if (_isLooped) _currentPointIndex = _iterator > 0 ? 1 : lastPosition();
        return;
    }
    CustomEvent change(CustomEvent::CHANGE);
    // Sent before the index moves, so a listener still sees the point just reached.
    dispatchEvent(change);
    _currentPointIndex += _iterator;
}

engine::Vector3 LinearPath::currentPoint() const { return getWayPointByIndex(_currentPointIndex); }

// `i` is a place in the list, not the waypoint's own _index. A point that has since been destroyed
// throws just like a position out of range.
engine::Vector3 LinearPath::getWayPointByIndex(int i) const {
    if (i < 0 || i >= count() || !_points[static_cast<std::size_t>(i)]) {
        throw std::out_of_range("Path has no point at position " + std::to_string(i) + ".");
    }
    return _points[static_cast<std::size_t>(i)]->transform()->position();
}

void LinearPath::OnDrawGizmos() {
    const std::vector<WayPoint*> points = collectPoints();
    GizmosLite::color = pathColor;
    for (std::size_t i = 0; i < points.size(); ++i) {
        nameWayPoint(points[i], "Waypoint_" + std::to_string(i));
        GizmoLines::DrawWireSphere(points[i]->transform()->position(), pointRadius, pathColor);
        if (i > 0) {
            GizmosLite::drawLineArrowXY(points[i - 1]->transform()->position(), points[i]->transform()->position());
        }
    }
}

ENGINE_REGISTER_COMPONENT_AS(LinearPath, "cobrill.steering.LinearPath") {
    type.base<Path>().field("_iterator", &LinearPath::_iterator).field("_isLooped", &LinearPath::_isLooped);
}

}  // namespace cobrill::steering
