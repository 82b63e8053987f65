/*
 * Turns a tree of linked waypoints into segments, then answers lap queries on the segments instead
 * of on single waypoints. Init has to run before a search: it cuts the runs between forks and
 * merges, links runs that share an end point and remembers the first waypoint as the lap's start.
 * FindPath then goes depth-first from segment to segment, follows parent links back from the
 * target and flattens the chain into waypoints. Both GetLapPath overloads build on it. A search
 * that cannot be completed logs an error and falls back to the waypoints in hierarchy order.
 */
#include "track/GraphPath.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "data/ShareData.h"

namespace velmora {

// Segments, collected waypoints and the start are not copied, so a clone needs its own Init; until
// then FindPath takes the malformed fallback.
GraphPath::GraphPath(const GraphPath& other) : engine::Component(other), Priority(other.Priority), _testPath(other._testPath) {}

const WaypointList& GraphPath::GetWaypoints() {
    if (!_collected) {
        // Set before collecting, so a graph without waypoints is not searched again on each call.
        _collected = true;
        _waypoints.clear();
        for (Waypoint* w : gameObject()->GetComponentsInChildren<Waypoint>()) _waypoints.emplace_back(w);
    }
    return _waypoints;
}

WaypointList GraphPath::allWaypoints() {
    // Waypoints removed after collection read as absent; the searches leave them out.
    WaypointList out;
    for (auto& w : GetWaypoints())
        if (w) out.push_back(w);
    return out;
}

WaypointList GraphPath::malformed(const char* what) {
    engine::Log::Error(std::string("Graph path [ ") + name() + " ]: " + what + "; using every waypoint in order");
    return allWaypoints();
}

void GraphPath::Init() {
    WaypointList waypoints = allWaypoints();
    for (auto& w : waypoints) w->Init();
    if (waypoints.empty()) {
        segments.clear();
        engine::Log::Error("Graph path [ " + name() + " ] has no waypoints");
        return;
    }
    // The first waypoint in hierarchy order becomes the start, so reordering the children moves
    // where a lap begins.
    segments = CreateSegments(waypoints.front().get());
    ConnectSegments();
    for (auto& w : waypoints) {
        if (!w->PrevWaypoints.empty()) continue;
        // Campaign graphs are closed circuits; generated and railway chains start open.
        if (ShareData::gameMode == GameMode::Career)
            engine::Log::Error("PrevWaypoints count is 0  path[ " + name() + " ]  waypoint [ " + w->name() + " ]");
    }
}

// Makes one segment per outgoing link of the start and of each fork or merge. With A-B-F, F
// forking to C and D, both joining at M, and M-A, the nodes are A, F and M, and the four runs end
// B-F, C-M, D-M and A.
std::vector<std::shared_ptr<Segment>> GraphPath::CreateSegments(Waypoint* startFromWaypoint) {
    _pathStartWaypoint = startFromWaypoint;
    std::vector<Waypoint*> nodes{startFromWaypoint};
    for (auto& w : allWaypoints())
        if (w->NextWaypoints.size() > 1 || w->PrevWaypoints.size() > 1) nodes.push_back(w.get());

    std::vector<std::shared_ptr<Segment>> result;
    int counter = 0;
    for (Waypoint* node : nodes) {
        for (auto& next : node->NextWaypoints) {
            ++counter;
            auto segment = std::make_shared<Segment>(node);
            segment->name = std::to_string(counter);
            segment->waypoints().push_back(next);
            result.push_back(std::move(segment));
        }
    }
    for (auto& segment : result) {
        WaypointList& run = segment->waypoints();
        Waypoint* w = run.back().get();
        // The start also ends a run; without that test a plain ring, where each waypoint has one
        // link in and one out, would be walked forever.
        while (w != nullptr && w->NextWaypoints.size() == 1 && w->PrevWaypoints.size() == 1 && w != startFromWaypoint) {
            if (run.back().get() != w) run.emplace_back(w);
            w = w->NextWaypoints.front().get();
        }
        // The node that stops the run is added too, so neighbouring segments share it;
        // ConnectSegments matches on that shared waypoint.
        if (w != nullptr && run.back().get() != w) run.emplace_back(w);
    }
    return result;
}

// The links are raw pointers into `segments`, valid only until that list is rebuilt.
void GraphPath::ConnectSegments() {
    for (auto& s : segments) {
        s->PrevSegments.clear();
        s->NextSegments.clear();
        Waypoint* first = s->GetFirstWaypoint();
        Waypoint* last = s->GetLastWaypoint();
        for (Segment* t : FindSegmentByWaypoint(first))
            if (t->GetLastWaypoint() == first) s->PrevSegments.push_back(t);
        for (Segment* t : FindSegmentByWaypoint(last))
            if (t->GetFirstWaypoint() == last) s->NextSegments.push_back(t);
    }
}

std::vector<Segment*> GraphPath::FindSegmentByWaypoint(const Waypoint* waypoint) const {
    std::vector<Segment*> out;
    for (auto& s : segments)
        for (auto& w : s->waypoints())
            if (w.get() == waypoint) out.push_back(s.get());
    return out;
}

WaypointList GraphPath::FindPath(Waypoint* fromWaypoint, Waypoint* toWaypoint, bool random, bool basePath) {
    // A single segment leaves nothing to choose, so the end points and both flags are ignored.
    if (segments.size() == 1) return allWaypoints();
    Waypoint* start = _pathStartWaypoint.get();
    if (start == nullptr) return malformed("no start waypoint");
    if (fromWaypoint == nullptr) fromWaypoint = start;

    std::vector<Segment*> fromSegments = FindSegmentByWaypoint(fromWaypoint);
    if (fromSegments.empty()) return malformed("the first waypoint is on no segment");
    Segment* startSegment = fromSegments.front();
    Segment* target = nullptr;
    if (toWaypoint == nullptr || toWaypoint == start) {
        std::vector<Segment*> closing = FindSegmentByWaypoint(start);
        if (closing.size() < 2) return malformed("no segment closes the lap");
        // Entry 1, in segment order, is taken as the segment that returns to the start, hence the
        // need for two entries.
        target = closing[1];
    } else {
        std::vector<Segment*> toSegments = FindSegmentByWaypoint(toWaypoint);
        if (toSegments.empty()) return malformed("the target waypoint is on no segment");
        target = toSegments.front();
    }

    // Depth-first over segments. The start segment is never marked visited, so a loop can lead back to it.
    std::vector<Segment*> stack;
    std::vector<Segment*> visited;
    std::map<Segment*, Segment*> parent;
    auto isVisited = [&](Segment* s) { return std::find(visited.begin(), visited.end(), s) != visited.end(); };
    // Marking on push rather than on pop gives each segment a single parent, which the walk back
    // relies on.
    auto push = [&](Segment* s, Segment* from) {
        stack.push_back(s);
        visited.push_back(s);
        parent[s] = from;
    };
    // When both ends lie on the same segment the search is skipped, `parent` stays empty and the
    // chain is that one segment.
    if (startSegment != target) stack.push_back(startSegment);
    while (!stack.empty()) {
        Segment* g = stack.back();
        stack.pop_back();
        if (basePath) {
            // The main line is the first successor at each node; there is no backtracking to the
            // others.
            if (!g->NextSegments.empty() && !isVisited(g->NextSegments.front())) push(g->NextSegments.front(), g);
        } else if (random) {
            std::vector<Segment*> left;
            for (Segment* s : g->NextSegments)
                if (!isVisited(s)) left.push_back(s);
            while (!left.empty()) {
                // Draws the successors in random order; the last one pushed is explored first.
                int i = engine::Random::Range(0, static_cast<int>(left.size()));
                Segment* s = left[i];
                left.erase(left.begin() + i);
                if (!isVisited(s)) push(s, g);
            }
        } else {
            for (Segment* s : g->NextSegments)
                if (!isVisited(s)) push(s, g);
        }
        if (g == target) break;
    }

    if (startSegment != target && parent.count(target) == 0) return malformed("the target cannot be reached");
    std::vector<Segment*> chain;
    if (!parent.empty()) {
        // Collects only the segments between the ends, from back to front. With parents T from X
        // and X from S, it gathers X, and adding both ends gives S, X, T.
        Segment* s = parent[target];
        const size_t bound = GetWaypoints().size() + 1;
        while (s != target && s != startSegment && parent.count(s) != 0 && chain.size() < bound) {
            chain.push_back(s);
            s = parent[s];
        }
        std::reverse(chain.begin(), chain.end());
    }
    chain.insert(chain.begin(), startSegment);
    if (!parent.empty()) chain.push_back(target);

    WaypointList result{engine::Ref<Waypoint>(fromWaypoint)};
    bool started = false;
    for (Segment* s : chain) {
        for (auto& ref : s->waypoints()) {
            Waypoint* w = ref.get();
            if (w == nullptr) continue;
            // Waypoints of the first segment that lie before `fromWaypoint` are skipped.
            if (w == fromWaypoint) started = true;
            // Comparing with the last entry drops the waypoint that two neighbouring segments
            // share.
            if (started && w != result.back().get()) result.push_back(ref);
            if ((s == target && w->IsStart) || w == toWaypoint) {
                if (w != result.back().get()) result.push_back(ref);
                break;
            }
        }
    }
    // The end point is left out, so a closed lap does not repeat its start and two paths can be
    // joined without a double. The list holds at least `fromWaypoint`, so there is an entry to
    // remove.
    result.pop_back();
    return result;
}

WaypointList GraphPath::GetLapPath(bool random, bool basePath) {
    return FindPath(_pathStartWaypoint.get(), nullptr, random, basePath);
}

WaypointList GraphPath::GetLapPath(Waypoint* fromWaypoint) {
    // The first part stops just before `fromWaypoint` and the second begins with it: A, B followed
    // by D, E passes D once.
    WaypointList path = FindPath(_pathStartWaypoint.get(), fromWaypoint, false, false);
    WaypointList rest = FindPath(fromWaypoint, nullptr, false, true);
    path.insert(path.end(), rest.begin(), rest.end());
    return path;
}

Waypoint* GraphPath::GetNearestWaypoint(const engine::Vector3& position) {
    Waypoint* nearest = nullptr;
    float best = 0.0f;
    for (auto& ref : GetWaypoints()) {
        Waypoint* w = ref.get();
        if (w == nullptr) continue;
        float d = engine::Vector3::Distance(w->GetPosition(), position);
        // The null test accepts the first candidate, since `best` holds no real distance before
        // that.
        if (nearest == nullptr || d < best) {
            nearest = w;
            best = d;
        }
    }
    return nearest;
}

// Counts positions in the collected list, where removed waypoints keep their slot, so the number
// can differ from a position in allWaypoints.
int GraphPath::GetWaypointNum(const Waypoint* waypoint) {
    const WaypointList& all = GetWaypoints();
    for (int i = 0; i + 1 < static_cast<int>(all.size()); ++i)
        if (all[i].get() == waypoint) return i;
    return -1;
}

}  // namespace velmora
