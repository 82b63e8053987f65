#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/core/GameObject.h"
#include "framework/events/ComponentProxy.h"

namespace cobrill::steering {

class LinearPath;
class SteeringBehavior;

/// A steered agent: each frame its behaviours' force accelerates it, capped at its top speed.
class Vehicle : public ComponentProxy {
    ENGINE_COMPONENT(Vehicle)
public:
    Vehicle();
    /// A clone gets its own behaviour set when it starts.
    Vehicle(const Vehicle& other);
    ~Vehicle() override;

    void Start() override;
    void Update() override;

    /// Null before the first frame.
    SteeringBehavior* steeringBehavior() const { return _steeringBehavior.get(); }
    const engine::Vector3& velocity() const { return _velocity; }
    void setVelocity(const engine::Vector3& value) { _velocity = value; }
    float maxForce() const { return _maxForce; }
    float maxSpeed() const { return _maxSpeed; }
    float mass() const { return _mass; }
    float pathSeekDist() const { return _pathSeekDist; }
    float boundingRadius() const { return _boundingRadius; }
    /// The LinearPath on the path object, or null.
    LinearPath* path() const;
    void setPath(engine::GameObject* pathObject);

    bool isTagged() const { return _isTagged; }
    void tag() { _isTagged = true; }
    void unTag() { _isTagged = false; }

    std::unique_ptr<SteeringBehavior> _steeringBehavior;
    engine::Vector3 _velocity;
    float _maxForce = 0;
    float _maxSpeed = 0;
    float _mass = 1;
    engine::Ref<engine::GameObject> _path;
    float _pathSeekDist = 1;
    /// Nothing updates it.
    engine::Vector3 heading;
    float _boundingRadius = 3;
    bool _isTagged = false;
};

}  // namespace cobrill::steering
