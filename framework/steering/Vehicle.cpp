/*
 * Moves a vehicle by asking its behaviour set for a force each frame, turning that into velocity
 * and then into a new position. Start must run before Update, which uses the behaviour set without
 * a null check.
 */
#include "framework/steering/Vehicle.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/steering/LinearPath.h"
#include "framework/steering/SteeringBehavior.h"

namespace cobrill::steering {

Vehicle::Vehicle() = default;

// The behaviour set is left out because it was built for the other vehicle. The tag and current
// velocity are carried over.
Vehicle::Vehicle(const Vehicle& other)
    : ComponentProxy(other),
      _velocity(other._velocity),
      _maxForce(other._maxForce),
      _maxSpeed(other._maxSpeed),
      _mass(other._mass),
      _path(other._path),
      _pathSeekDist(other._pathSeekDist),
      heading(other.heading),
      _boundingRadius(other._boundingRadius),
      _isTagged(other._isTagged) {}

// SteeringBehavior is complete only here, and the unique_ptr needs that to delete it.
Vehicle::~Vehicle() = default;

// Looked up on each call, so a path component added or swapped later is picked up.
LinearPath* Vehicle::path() const {
    engine::GameObject* object = _path.get();
    return object != nullptr ? object->GetComponent<LinearPath>() : nullptr;
}

void Vehicle::setPath(engine::GameObject* pathObject) { _path = pathObject; }

void Vehicle::Start() { _steeringBehavior = std::make_unique<SteeringBehavior>(this); }

void Vehicle::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 force = _steeringBehavior->calculate();
    // A massless vehicle would get an infinite acceleration, and the clamp below would turn that into NaN.
    if (_mass > 0.0f) _velocity += force / _mass * dt;
    // Capped before the move, so no step exceeds `_maxSpeed * dt`; the default top speed of 0
    // holds the vehicle still. Force 10 on mass 2 for 0.1 s adds 0.5 to the velocity.
    _velocity = engine::Vector3::ClampMagnitude(_velocity, _maxSpeed);
    transform()->SetPosition(transform()->position() + _velocity * dt);
}

ENGINE_REGISTER_COMPONENT_AS(Vehicle, "cobrill.steering.Vehicle") {
    type.base<ComponentProxy>()
        .field("_velocity", &Vehicle::_velocity)
        .field("_maxForce", &Vehicle::_maxForce)
        .field("_maxSpeed", &Vehicle::_maxSpeed)
        .field("_mass", &Vehicle::_mass)
        .field("_path", &Vehicle::_path)
        .field("_pathSeekDist", &Vehicle::_pathSeekDist)
        .field("_boundingRadius", &Vehicle::_boundingRadius);
}

}  // namespace cobrill::steering
