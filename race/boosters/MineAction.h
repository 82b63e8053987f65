#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "race/boosters/BoosterAction.h"

namespace engine {
class Material;
}

/// Thrown backwards like the bomb; arms itself 2 s later and then explodes under the first car that drives into
/// it. A car that touches it before then carries it stuck on its side until it explodes 2.5 s later. The track
/// generator places armed ones without a user.
class MineAction : public BoosterAction {
    ENGINE_COMPONENT(MineAction)
public:
    static constexpr float attachRadius = 2.1f;
    static constexpr float kSecureDelay = 2.0f;
    static constexpr float kStuckDelay = 2.5f;

    MineAction();
    MineAction(const MineAction& other);

    /// Armed before the first frame (authored).
    bool isSecured = false;
    engine::Ref<Car> _targetCar;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    std::shared_ptr<engine::Material> _capMaterial;
    engine::Ref<engine::ParticleSystem> _explosionParticles;
    engine::Ref<engine::AudioSource> _explosionAudioSource;
    engine::Ref<engine::AudioSource> _launchAudioSource;
    engine::Ref<engine::AudioSource> _secureAudioSource;

    void activate(Car* user, engine::Transform* parent) override;
    /// Arms the mine in 2 s unless arming is already scheduled.
    void secure();
    void secureInvoker();
    void blinkInvoker();
    /// The stuck mine goes off on its car.
    void detonateInvoker();
    /// The explosion alone, without damage; once per throw or placement.
    void detonate();
    bool isArmed() const;
    bool isDetonated() const { return _isDetonated; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDisable() override;

private:
    void registerMethods();
    bool bodyShown() const;
    /// The booster impulse, a hit of strength 25 from the mine, a slow-down, and the user's score.
    void blast(Car& car);

    bool _isDetonated = false;
};
