#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace velmora {

/// One point of a level's waypoint graph; its world position is its object's. The first next waypoint is the
/// main line, further ones start branches.
class Waypoint : public engine::Component {
    ENGINE_COMPONENT(Waypoint)
public:
    std::vector<engine::Ref<Waypoint>> PrevWaypoints;
    std::vector<engine::Ref<Waypoint>> NextWaypoints;
    bool IsStart = false;

    /// Registers this waypoint as a predecessor of each next one; may run again without adding twice.
    void Init();
    void AddNextWaypoint(Waypoint* waypoint);
    Waypoint* GetNextWaypoint() { return GetNextWaypoint(0); }
    /// Throws std::out_of_range for an index outside NextWaypoints.
    Waypoint* GetNextWaypoint(int num);
    /// Clamps an index out of range (and logs it).
    Waypoint* GetPrevWaypoint(int num);
    engine::Vector3 GetPosition() const;
    void SetGizmosColor(const engine::Color& color) { _gizmosColor = color; }
    const engine::Color& gizmosColor() const { return _gizmosColor; }

    bool IsForked() const { return _isForked; }

private:
    bool _isForked = false;
    engine::Color _gizmosColor = engine::Color::blue;
};

}  // namespace velmora
