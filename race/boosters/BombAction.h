#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "race/boosters/BoosterAction.h"

/// Thrown backwards at the best target behind; explodes after a 1.5 s fuse or when another car's "Trigger"
/// touches it, pushing up every rigid obstacle within 6 and hitting every car there.
class BombAction : public BoosterAction {
    ENGINE_COMPONENT(BombAction)
public:
    static constexpr float ANGLE = 45.0f;
    static constexpr float DISTANCE = 15.0f;
    static constexpr float EXPLOSION_DISTANCE = 6.0f;
    static constexpr float kFuseTime = 1.5f;

    BombAction();
    BombAction(const BombAction& other);

    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::ParticleSystem> _fuseParticles;
    engine::Ref<engine::ParticleSystem> _explosionParticles;
    engine::Ref<engine::AudioSource> _explosionAudioSource;
    engine::Ref<engine::AudioSource> _launchAudioSource;
    engine::Ref<ObstacleRigid> _target;

    void activate(Car* user, engine::Transform* parent) override;
    void detonateInvoker();
    bool bodyShown() const;

    /// Places `booster` 1 up and 2.5 behind its user and throws it at the best target behind (or straight
    /// back), with a random spin. Shared with the mine.
    static ObstacleRigid* throwBehind(BoosterAction& booster, Car& user, engine::Rigidbody* body);

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDisable() override;

private:
    void registerMethods();
};
