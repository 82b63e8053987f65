#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "track/GraphPath.h"
#include "track/TrackPath.h"
#include "track/Waypoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"

/// A train that steers kinematically from waypoint to waypoint of its rail graph at a constant speed, never
/// stopping for cars. It whistles at a car's near-miss sensor and starts the player's near-miss timing.
class Locomotive : public engine::Component {
    ENGINE_COMPONENT(Locomotive)
public:
    /// A waypoint this close counts as reached.
    static constexpr float kReachDistance = 5.0f;
    /// Wheel circumference (radius 3).
    static constexpr float kWheelCircumference = 18.84f;

    /// Rolled each frame.
    std::vector<engine::Ref<engine::GameObject>> Wheels;
    /// The rail graph.
    engine::Ref<velmora::GraphPath> GraphPath;
    velmora::WaypointList _waypoints;
    velmora::TrackPath _trackPath;
    engine::Ref<velmora::Waypoint> _wantWaypoint;
    int _wantWaypointNum = 0;
    float _distToNextWP = 0.0f;
    engine::Ref<engine::Rigidbody> _rb;
    /// Forward with y set to 0 (not renormalised).
    engine::Vector3 _forward;
    /// Distance moved since the previous frame.
    float _dist = 0.0f;
    /// Wheel Euler angles.
    engine::Vector3 _rotate;
    engine::Vector3 _lastKnownLocation;
    /// Set up before the first frame (a train placed directly in a scene).
    bool InitOnStart = false;
    /// World units per second.
    float Speed = 35.0f;
    engine::Ref<engine::AudioSource> _whistleSource;

    /// Takes the path from the graph's start and heads for the graph waypoint nearest to the train.
    void Init();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
