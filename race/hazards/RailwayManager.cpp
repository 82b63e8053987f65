/*
 * Reads the lap from the graph on the same object, then places locomotives at equal index steps
 * along it, each facing its next waypoint. A missing graph, an empty lap or a prefab that fails to
 * load ends the set-up without trains. Spacing counts waypoints, not distance, so the gaps are
 * equal in units only where the waypoints are.
 */
#include "race/hazards/RailwayManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/assets/ResourceLoader.h"
#include "race/hazards/Locomotive.h"

using engine::Vector3;

void RailwayManager::Awake() {
    _graphPath = GetComponent<velmora::GraphPath>();
    velmora::GraphPath* graph = _graphPath.get();
    if (graph == nullptr) {
        engine::Log::Warning("RailwayManager '" + name() + "' has no rail graph.");
        return;
    }
    graph->Init();
    _waypoints = graph->GetLapPath(false, true);
    _trackPath = velmora::TrackPath(_waypoints);
    // Tested before dividing: no trains asked for, or a rail with nothing to run on.
    if (Quantity <= 0) return;
    const int count = static_cast<int>(_waypoints.size());
    if (count == 0) {
        engine::Log::Warning("RailwayManager '" + name() + "': the rail has no waypoints, so no train runs.");
        return;
    }
    // Integer division drops the remainder: 20 waypoints and 3 trains give a step of 6, with
    // trains at 18, 12 and 6.
    _step = count / Quantity;
    auto locomotive = velmora::ResourceLoader::LoadRes<engine::GameObject>(kLocomotivePath);
    if (!locomotive) return;
    for (int q = Quantity; q >= 1; --q) {
        // The first product can equal the waypoint count, as 4 * 3 does for 12 waypoints; the
        // clamp then gives the last index, 11.
        const int i = std::clamp(_step * q, 0, count - 1);
        const Vector3 at = _waypoints[static_cast<size_t>(i)]->GetPosition();
        const Vector3 next = _waypoints[static_cast<size_t>(_trackPath.NextWaypoint(i))]->GetPosition();
        const auto heading = engine::Quaternion::LookRotation((next - at).normalized(), Vector3::up);
        engine::GameObject* train = engine::Object::Instantiate(locomotive.get(), at, heading);
        auto* loco = train->GetComponent<Locomotive>();
        if (loco == nullptr) {
            engine::Log::Warning(std::string("'") + kLocomotivePath + "' has no Locomotive.");
            continue;
        }
        // Graph and speed are set first so that they are in place when Init runs.
        loco->GraphPath = graph;
        loco->Speed = Speed;
        loco->Init();
    }
}

ENGINE_REGISTER_COMPONENT(RailwayManager) {
    type.field("Quantity", &RailwayManager::Quantity).field("Speed", &RailwayManager::Speed);
}
