#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace velmora {

/// Chains the road pieces' "Waypoint_" markers under "Track" into one open waypoint graph under "Path", with
/// an end point 100 units beyond the last marker.
class PathBuilder : public engine::Component {
    ENGINE_COMPONENT(PathBuilder)
public:
    static constexpr float kEndPointDistance = 100.0f;

    /// `level` holds the children "Track" and "Path".
    void updatePath(engine::GameObject* level);
    /// Destroys every child at once.
    void clearPath(engine::GameObject* path);
    /// The consecutive markers "Waypoint_" + 1, 2, ...; reversed when the first is strictly farther from
    /// `closestPosition` than the last.
    std::vector<engine::GameObject*> getWaypoints(engine::GameObject* piece, const engine::Vector3& closestPosition);
    /// The same for the railway of the object named "Level"; an authoring aid.
    void updateRailwayPath();

private:
    bool rebuild(engine::GameObject* level, const char* trackName, const char* pathName);
    void refillPath(engine::GameObject* path, engine::GameObject* track);
};

}  // namespace velmora
