/*
 * Links waypoints into a graph that can be walked both ways. Content or AddNextWaypoint supplies
 * the forward links, and Init derives the backward ones, so GetPrevWaypoint relies on the
 * neighbours' Init having run.
 */
#include "track/Waypoint.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace velmora {

void Waypoint::Init() {
    for (auto& next : NextWaypoints) {
        Waypoint* n = next.get();
        // A link whose waypoint is gone is skipped, yet it still counts towards the fork test
        // below.
        if (n == nullptr) continue;
        bool known = false;
        for (auto& p : n->PrevWaypoints)
            if (p.get() == this) known = true;
        if (!known) n->PrevWaypoints.emplace_back(this);
    }
    // Once forked, always forked: a later Init with fewer links does not clear it.
    if (NextWaypoints.size() > 1) _isForked = true;
}

// Adds the forward link only; Init has to run afterwards for the back link and the fork flag.
void Waypoint::AddNextWaypoint(Waypoint* waypoint) { NextWaypoints.emplace_back(waypoint); }

Waypoint* Waypoint::GetNextWaypoint(int num) {
    if (num < 0 || num >= static_cast<int>(NextWaypoints.size()))
        throw std::out_of_range("NextWaypoints [" + std::to_string(num) + "] is out of range");
    return NextWaypoints[num].get();
}

Waypoint* Waypoint::GetPrevWaypoint(int num) {
    const int count = static_cast<int>(PrevWaypoints.size());
    if (num < 0 || num > count - 1) {
        engine::Log::Error("PrevWaypoints [" + std::to_string(num) + "] is CLAMPED!");
        // With three predecessors, 5 becomes 2 and -1 becomes 0.
        num = num < 0 ? 0 : count - 1;
    }
    if (num < 0) return nullptr;  // no previous waypoint at all
    return PrevWaypoints[num].get();
}

engine::Vector3 Waypoint::GetPosition() const { return transform()->position(); }

}  // namespace velmora
