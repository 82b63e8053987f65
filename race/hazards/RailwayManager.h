#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/GraphPath.h"
#include "track/TrackPath.h"

/// Sits on a rail's waypoint graph and, on creation, spawns `Quantity` trains evenly along its lap.
class RailwayManager : public engine::Component {
    ENGINE_COMPONENT(RailwayManager)
public:
    static constexpr const char* kLocomotivePath = "Cars/Locomotive";

    int Quantity = 3;
    /// The trains' speed in world units per second.
    float Speed = 30.0f;
    /// The rail graph on this object.
    engine::Ref<velmora::GraphPath> _graphPath;
    velmora::WaypointList _waypoints;
    /// Waypoints between two trains.
    int _step = 0;
    velmora::TrackPath _trackPath;

    void Awake() override;
};
