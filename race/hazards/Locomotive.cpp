/*
 * Drives a train along its rail graph. Init picks the path and the first waypoint, FixedUpdate
 * steers and moves the body towards it, and Update only rolls the wheels by the distance covered.
 * Until Init has found a waypoint FixedUpdate returns at once, so a train with InitOnStart off
 * stands still until Init is called from elsewhere. The trigger handler is independent of the
 * driving.
 */
#include "race/hazards/Locomotive.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kRad2Deg = 57.29578f;
// Stabilising as a car does on the ground.
constexpr float kStabilityY = 6.6f;
// Used twice: it divides the look-ahead of the tilt and, squared, scales the righting torque.
// Raising it shortens the first and strengthens the second.
constexpr float kStabilitySpeed = 12.0f;
}  // namespace

// Gives the first Update a real starting point; otherwise the wheels would jump by the distance
// from the field's initial value.
void Locomotive::Awake() { _lastKnownLocation = transform()->position(); }

void Locomotive::Start() {
    // Fetched before the early return because FixedUpdate needs the body whichever way Init is
    // called.
    _rb = GetComponent<engine::Rigidbody>();
    if (!InitOnStart) return;
    if (velmora::GraphPath* graph = GraphPath.get()) graph->Init();
    Init();
}

void Locomotive::Init() {
    velmora::GraphPath* graph = GraphPath.get();
    if (graph == nullptr) {
        engine::Log::Warning("Locomotive '" + name() + "' has no rail graph.");
        return;
    }
    _waypoints = graph->FindPath(graph->pathStartWaypoint(), nullptr, false, true);
    _trackPath = velmora::TrackPath(_waypoints);
    _wantWaypoint = graph->GetNearestWaypoint(transform()->position());
    _wantWaypointNum = graph->GetWaypointNum(_wantWaypoint.get());
}

void Locomotive::FixedUpdate() {
    engine::Rigidbody* rb = _rb.get();
    velmora::Waypoint* want = _wantWaypoint.get();
    if (rb == nullptr || want == nullptr) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform* t = transform();
    const Vector3 f = t->forward();
    // Dropping y shortens the vector on a slope: pitched by 10 degrees it has length 0.985, and 35
    // units per second become about 34.5.
    _forward = Vector3(f.x, 0.0f, f.z);
    const Vector3 target = want->GetPosition();
    _distToNextWP = Vector3::Distance(t->position(), target);

    // Positive to the right: the train turns towards the waypoint in proportion to how far off it lies.
    const float x = t->InverseTransformPoint(target).x;
    // The product is an angle in degrees. A waypoint 2 units to the right at speed 35 and a step
    // of 0.02 seconds turns the train by 1.4 degrees.
    rb->MoveRotation(rb->rotation() * Quaternion::AngleAxis(x * Speed * dt, Vector3::up));
    rb->MovePosition(rb->position() + _forward * Speed * dt);

    if (_distToNextWP < kReachDistance && !_waypoints.empty()) {
        // An index outside the list leaves the train aiming at its current waypoint.
        _wantWaypointNum = _trackPath.NextWaypoint(_wantWaypointNum);
        if (_wantWaypointNum >= 0 && _wantWaypointNum < static_cast<int>(_waypoints.size()))
            _wantWaypoint = _waypoints[static_cast<size_t>(_wantWaypointNum)].get();
    }

    const Vector3 w = rb->angularVelocity();
    // Predicts the up direction 6.6 / 12 = 0.55 seconds ahead from the current spin: 0.1 radians
    // per second gives about 3.2 degrees.
    const Vector3 p = Quaternion::AngleAxis(w.magnitude() * kRad2Deg * kStabilityY / kStabilitySpeed, w) * t->up();
    // The cross product vanishes when the predicted up is vertical and otherwise gives the axis
    // that turns the train upright. Scaling by mass keeps the response alike for light and heavy
    // bodies.
    rb->AddTorque(Vector3::Cross(p * (rb->mass() / 10.0f), Vector3::up) * (kStabilitySpeed * kStabilitySpeed));
}

void Locomotive::Update() {
    const Vector3 position = transform()->position();
    _dist = Vector3::Distance(_lastKnownLocation, position);
    // Accumulates over the run: 9.42 units are half a circumference and add 180 degrees. The
    // distance has no sign, so the wheels turn the same way even if the train is pushed back.
    _rotate.x += _dist / kWheelCircumference * 360.0f;
    for (const auto& wheel : Wheels)
        if (engine::GameObject* w = wheel.get()) w->transform()->SetLocalRotation(Quaternion::Euler(_rotate));
    _lastKnownLocation = position;
}

void Locomotive::OnTriggerEnter(engine::Collider* other) {
    // Reacts only to a child object named "Trigger" whose parent carries the Car; the car's other
    // colliders are ignored.
    if (other == nullptr || other->gameObject()->name() != "Trigger") return;
    engine::Transform* parent = other->transform()->parent();
    Car* car = parent != nullptr ? parent->GetComponent<Car>() : nullptr;
    // A wreck the train has just exploded still carries its sensor; it earns no near miss.
    if (car == nullptr || car->isDestroyed) return;
    if (engine::AudioSource* whistle = _whistleSource.get()) whistle->Play();
    auto* driver = car->GetComponent<RaceManagerDriver>();
    // The whistle above sounds for every intact car, while the near miss is recorded for the
    // player alone.
    if (driver == nullptr || !driver->isPlayer || !car->racer || !car->racer->RacerAchievements) return;
    car->racer->RacerAchievements->locomotiveNearMissFlag = true;
    // Each new entry restarts the timing from zero.
    car->racer->RacerAchievements->locomotiveNearMissTimer = 0.0f;
}

ENGINE_REGISTER_COMPONENT(Locomotive) {
    // The path, waypoint and wheel state are left out because they are worked out at run time.
    type.field("Wheels", &Locomotive::Wheels)
        .field("InitOnStart", &Locomotive::InitOnStart)
        .field("Speed", &Locomotive::Speed)
        .field("_whistleSource", &Locomotive::_whistleSource)
        .field("GraphPath", &Locomotive::GraphPath);
}
