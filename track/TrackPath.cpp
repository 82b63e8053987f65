/*
 * Keeps an ordered list of waypoints and answers distance and neighbour queries on it.
 * SetWaypoints copies the list, reverses it if asked and measures the full length once; the other
 * distance queries walk the list on each call, except the cached quick-race length. Whether the
 * path closes on itself is read from the shared flag, so a flag change after SetWaypoints affects
 * later queries but not the stored length.
 */
#include "track/TrackPath.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "data/ShareData.h"

namespace velmora {

// `reverse` is still false here, so a reversed path is made by setting it first and then calling
// SetWaypoints.
TrackPath::TrackPath(const WaypointList& waypointsList) { SetWaypoints(waypointsList); }

bool TrackPath::IsCircle() { return !ShareData::IsGeneratedTrack; }

void TrackPath::SetWaypoints(const WaypointList& waypointsList) {
    waypoints = waypointsList;
    _waypointsCount = static_cast<int>(waypoints.size());
    if (reverse) std::reverse(waypoints.begin(), waypoints.end());
    _lenghtPath = DistanceToEnd(0);
}

float TrackPath::GetQuickRaceLenghtPath() {
    // A measured length is never negative, so -1 can mark "not measured yet".
    if (_qRaceLenghtPath == -1.0f) _qRaceLenghtPath = DistanceToEnd(0, 1);
    return _qRaceLenghtPath;
}

engine::Vector3 TrackPath::positionAt(int index) const {
    const Waypoint* w = waypoints.at(static_cast<size_t>(index)).get();
    // The list holds references, so a waypoint may be gone although its index is valid.
    if (w == nullptr) throw std::runtime_error("waypoints[ " + std::to_string(index) + " ] no longer exists");
    return w->GetPosition();
}

float TrackPath::distance(int a, int b) const { return engine::Vector3::Distance(positionAt(a), positionAt(b)); }

// With 4 waypoints on a loop, starting at 1 adds 1-2, 2-3 and the closing 3-0; an endOffset of 1
// leaves out waypoint 3 and gives 1-2 plus 2-0.
float TrackPath::DistanceToEnd(int waypointNum, int endOffset) const {
    const int count = static_cast<int>(waypoints.size());
    float sum = 0.0f;
    for (int k = waypointNum; k + 1 < count - endOffset; ++k) sum += distance(k, k + 1);
    // A graph without waypoints (content that failed to build) has no length rather than an out-of-range read.
    if (IsCircle() && count - 1 - endOffset >= 0) sum += distance(0, count - 1 - endOffset);
    return sum;
}

float TrackPath::DistanceToStart(int waypointNum) const {
    float sum = 0.0f;
    for (int k = waypointNum; k >= 2; --k) sum += distance(k, k - 1);
    return sum;
}

// With 5 waypoints, index 4 leads to 0 on a loop and stays at 4 on an open line.
int TrackPath::NextWaypoint(int index) const {
    const int count = static_cast<int>(waypoints.size());
    if (index + 1 < count) return index + 1;
    return IsCircle() ? 0 : count - 1;
}

int TrackPath::PreWaypoint(int index) const {
    const int count = static_cast<int>(waypoints.size());
    if (index - 1 >= 0) return index - 1;
    return IsCircle() ? count - 1 : 0;
}

engine::Vector3 TrackPath::WaypointPosition(int num) const {
    if (num >= static_cast<int>(waypoints.size())) {
        engine::Log::Error("Argument is out of range:  waypoints[ " + std::to_string(num) + " ]");
        return engine::Vector3::zero;
    }
    return positionAt(num);
}

}  // namespace velmora
