#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "race/boosters/BoosterAction.h"
#include "race/boosters/HaloMaterial.h"

/// A crackling halo for 13 s: whatever car or obstacle the car touches meanwhile is lifted, and a car is also
/// hit and slowed.
class ElectricRayAction : public BoosterAction {
    ENGINE_COMPONENT(ElectricRayAction)
public:
    static constexpr float kLifeTime = 13.0f;

    engine::Color illumination = engine::Color::white;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<HaloMaterial> _haloMaterial;
    engine::Color _haloColor;
    float _lifeTime = 0.0f;
    engine::Ref<engine::Transform> _dischargeTransform;
    engine::Ref<engine::ParticleSystem> _dischargeParticles;
    engine::Ref<engine::AudioSource> _activateAudioSource;
    engine::Ref<engine::AudioSource> _dischargeAudioSource;

    bool isElectricRay() const override { return true; }
    void activate(Car* user, engine::Transform* parent) override;
    void discharge(Obstacle* obstacle, const engine::Vector3& point, const engine::Vector3& direction) override;
    /// Ends the ray now (its car exploded).
    void dispose() override;
    void disposeInvoker() override;

    void Awake() override;
    void Update() override;

private:
    /// The discharge effect is detached into the scene while it plays; it comes home before reuse.
    void recallDischarge();
};
