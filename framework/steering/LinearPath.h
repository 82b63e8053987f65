#pragma once
#include "framework/steering/Path.h"

namespace cobrill::steering {

/// Waypoints visited one after another, forwards or backwards, optionally looping. Reports "change" on each
/// step and "complete" on reaching the end (or the target point).
class LinearPath : public Path {
    ENGINE_COMPONENT(LinearPath)
public:
    using Path::targetPointIndex;
    /// Turns the path towards the new target when it lies the other way.
    void targetPointIndex(int value) override;
    bool isFinished() override;
    void setNextWaypoint() override;
    void createRandomPath(int /*wayPointsCount*/) override {}
    void OnDrawGizmos() override;

    int iterator() const { return _iterator; }
    /// +1 forwards, -1 backwards; throws std::invalid_argument "Iterator should be a non thero value." for 0.
    void iterator(int value);
    bool isLooped() const { return _isLooped; }
    void isLooped(bool value) { _isLooped = value; }

    /// Position of the current point. Throws std::out_of_range before the path has points.
    engine::Vector3 currentPoint() const;
    /// Position of the point at position `i` of the path.
    engine::Vector3 getWayPointByIndex(int i) const;

    int _iterator = 1;
    bool _isLooped = false;

private:
    int lastPosition() const { return count() - 1; }
};

}  // namespace cobrill::steering
