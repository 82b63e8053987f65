/*
 * Gives access to the ends, the interior and the length of a run of waypoints, caching the length
 * after its first computation.
 */
#include "track/Segment.h"

#include <stdexcept>

namespace velmora {

Segment::Segment(Waypoint* waypoint) { _waypoints.emplace_back(waypoint); }

Segment::Segment(WaypointList waypoints) : _waypoints(std::move(waypoints)) {}

Waypoint* Segment::GetFirstWaypoint() const {
    if (_waypoints.empty()) throw std::out_of_range("Segment has no waypoints");
    return _waypoints.front().get();
}

Waypoint* Segment::GetLastWaypoint() const {
    if (_waypoints.empty()) throw std::out_of_range("Segment has no waypoints");
    return _waypoints.back().get();
}

std::optional<WaypointList> Segment::GetIntermediateWaypoints() const {
    // The check also keeps the iterators below valid, since an empty run has no begin() + 1.
    if (_waypoints.size() < 3) return std::nullopt;
    return WaypointList(_waypoints.begin() + 1, _waypoints.end() - 1);
}

float Segment::GetLenght() {
    // A negative value means not computed yet. The stored sum is returned from then on, even if
    // the waypoints move or the list is edited.
    if (_lenght < 0.0f) {
        float sum = 0.0f;
        for (size_t i = 1; i < _waypoints.size(); ++i) {
            const Waypoint* a = _waypoints[i - 1].get();
            const Waypoint* b = _waypoints[i].get();
            // A null entry drops both legs that touch it: in a run A, null, C nothing is added,
            // not even the distance from A to C.
            if (a != nullptr && b != nullptr) sum += engine::Vector3::Distance(a->GetPosition(), b->GetPosition());
        }
        _lenght = sum;
    }
    return _lenght;
}

bool Segment::Contains(const Waypoint* waypoint) const {
    for (auto& w : _waypoints)
        if (w.get() == waypoint) return true;
    return false;
}

}  // namespace velmora
