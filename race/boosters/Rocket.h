#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

class Car;
class ObstacleRigid;

/// A homing projectile: reaches its target after exactly `_flyTime` of physics steps however it moves, the
/// curves shaping only the approach and the arc. Fired by the rocket booster and the trackside launcher.
class Rocket : public engine::Component {
    ENGINE_COMPONENT(Rocket)
public:
    Rocket();
    Rocket(const Rocket& other);

    /// Height over the straight line, by normalised flight time.
    engine::AnimationCurve TrajectoryCurve;
    /// Share of the way covered, by normalised flight time.
    engine::AnimationCurve SpeedCurve;
    engine::Ref<ObstacleRigid> _target;
    engine::Ref<Car> _car;
    static constexpr float _flyTime = 1.0f;
    float _curTime = 0.0f;
    engine::Vector3 _startPosition;
    engine::Vector3 _curProgressPos;
    engine::Vector3 _forwardNoTargetDest;
    engine::Vector3 _prevPos;
    bool _isDetonated = true;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::ParticleSystem> _fuseParticles;
    engine::Ref<engine::ParticleSystem> _explosionParticles;
    engine::Ref<engine::AudioSource> _explosionAudioSource;
    engine::Ref<engine::AudioSource> _launchAudioSource;
    float _rotationAngle = 0.0f;

    /// Arms a projectile the caller took from the pool and placed; `car` is the shooter (null for a launcher).
    void activate(Car* car, ObstacleRigid* target);
    /// The effect on a target that still exists, then the explosion.
    virtual void hit();
    void detonate();
    void disposeInvoker();
    bool hasTarget() const { return _hadTarget; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

protected:
    /// Where the target was last seen: a target that vanishes mid-flight is flown to, not jumped from.
    engine::Vector3 _lastTargetPosition;
    bool _hadTarget = false;

private:
    void registerMethods();
};
