/*
 * Generates a chain of waypoints under a level's path object from the numbered markers on its road
 * pieces. updatePath and updateRailwayPath both go through rebuild, which finds the two children,
 * clears the old path and has refillPath copy the markers in driving order. Active pieces are
 * taken in child order, and each one's markers are turned to begin nearest the point where the
 * previous piece ended. One more waypoint beyond the last marker ends the chain.
 */
#include "track/PathBuilder.h"

#include <algorithm>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "track/GraphPath.h"
#include "track/Waypoint.h"

namespace velmora {

namespace {
std::string waypointName(int number) { return "Waypoint_" + std::to_string(number); }
}  // namespace

void PathBuilder::clearPath(engine::GameObject* path) {
    if (path == nullptr) return;
    // A snapshot is walked because destroying a child at once changes the live child list.
    for (engine::Transform* child : path->transform()->childrenSnapshot())
        engine::Object::DestroyImmediate(child->gameObject());
}

std::vector<engine::GameObject*> PathBuilder::getWaypoints(engine::GameObject* piece,
                                                           const engine::Vector3& closestPosition) {
    std::vector<engine::GameObject*> markers;
    // Numbers must run from 1 without a gap: with Waypoint_1, Waypoint_2 and Waypoint_4 only the
    // first two are found.
    for (int k = 1;; ++k) {
        engine::Transform* marker = piece->transform()->Find(waypointName(k));
        if (marker == nullptr) break;
        markers.push_back(marker->gameObject());
    }
    if (markers.size() > 1) {
        // Only the two ends are compared: if the first is 9 away and the last 1, the piece is
        // driven against its numbering and the order is reversed; a tie keeps it.
        const float first = engine::Vector3::Distance(markers.front()->transform()->position(), closestPosition);
        const float last = engine::Vector3::Distance(markers.back()->transform()->position(), closestPosition);
        if (first > last) std::reverse(markers.begin(), markers.end());
    }
    return markers;
}

// True means that both children were found; refillPath logs its own problems and does not change
// the result.
bool PathBuilder::rebuild(engine::GameObject* level, const char* trackName, const char* pathName) {
    if (level == nullptr) {
        engine::Log::Error("PathBuilder: no level object to build the path in.");
        return false;
    }
    engine::Transform* track = level->transform()->Find(trackName);
    engine::Transform* path = level->transform()->Find(pathName);
    if (track == nullptr || path == nullptr) {
        engine::Log::Error("PathBuilder: '" + level->name() + "' needs the children '" + trackName + "' and '" +
                           pathName + "'.");
        return false;
    }
    // An existing component is kept, so its Priority survives a rebuild.
    if (path->GetComponent<GraphPath>() == nullptr) path->gameObject()->AddComponent<GraphPath>();
    clearPath(path->gameObject());
    refillPath(path->gameObject(), track->gameObject());
    return true;
}

void PathBuilder::updatePath(engine::GameObject* level) {
    if (rebuild(level, "Track", "Path")) engine::Log::Info("Path has updated from track's elements");
}

void PathBuilder::updateRailwayPath() {
    if (rebuild(engine::GameObject::Find("Level"), "RailwayTrack", "RailwayPath"))
        engine::Log::Info("Railway Path has updated from track's elements");
}

void PathBuilder::refillPath(engine::GameObject* path, engine::GameObject* track) {
    const auto pieces = track->transform()->childrenSnapshot();
    if (pieces.empty()) {
        engine::Log::Error("PathBuilder: '" + track->name() + "' holds no road pieces.");
        return;
    }
    // No piece has ended yet, so the first active piece's own position serves as the reference for
    // the first markers.
    engine::Vector3 closest = engine::Vector3::zero;
    for (engine::Transform* piece : pieces) {
        if (piece->gameObject()->activeInHierarchy()) {
            closest = piece->position();
            break;
        }
    }

    Waypoint* previous = nullptr;
    int number = 1;
    engine::Vector3 direction = engine::Vector3::zero;
    engine::Transform* pathTransform = path->transform();
    for (engine::Transform* piece : pieces) {
        if (!piece->gameObject()->activeInHierarchy()) continue;
        const auto markers = getWaypoints(piece->gameObject(), closest);
        if (markers.empty()) continue;
        // After orientation the last marker is this piece's exit and the reference for the next; a
        // piece without markers leaves the reference unchanged.
        closest = markers.back()->transform()->position();
        for (engine::GameObject* marker : markers) {
            const engine::Vector3 at = marker->transform()->position();
            engine::GameObject* copy =
                engine::Object::Instantiate(marker, at, marker->transform()->rotation(), pathTransform);
            copy->SetName(waypointName(number));
            auto* waypoint = copy->AddComponent<Waypoint>();
            if (previous != nullptr) previous->AddNextWaypoint(waypoint);
            copy->transform()->SetPosition(at);
            if (number == 1) waypoint->IsStart = true;
            // Kept after the loop to aim the end point; with a single marker it stays zero and the
            // end point lies on that marker.
            if (previous != nullptr) direction = (at - previous->transform()->position()).normalized();
            previous = waypoint;
            ++number;
        }
    }
    if (previous == nullptr) {
        engine::Log::Error("PathBuilder: no road piece under '" + track->name() +
                           "' has waypoint markers, so the path has no end point.");
        return;
    }

    // The end point lets finished cars drive on past the last marker.
    engine::GameObject* end = engine::Object::Instantiate(previous->gameObject(), previous->transform()->position(),
                                                          previous->transform()->rotation(), pathTransform);
    if (auto* copied = end->GetComponent<Waypoint>()) {
        copied->NextWaypoints.clear();
        copied->PrevWaypoints.clear();
    }
    end->transform()->SetPosition(previous->transform()->position() + direction * kEndPointDistance);
    // The number is already one past the last marker: after Waypoint_12 the end is Waypoint_13.
    end->SetName(waypointName(number));
    previous->AddNextWaypoint(end->AddComponent<Waypoint>());
}

ENGINE_REGISTER_COMPONENT(PathBuilder) {}

}  // namespace velmora
