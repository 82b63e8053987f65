#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "race/boosters/BoosterAction.h"

/// A pulse around the car: slows every other car within 11.5 and sets off every mine there.
class EMPAction : public BoosterAction {
    ENGINE_COMPONENT(EMPAction)
public:
    engine::Ref<engine::ParticleSystem> _activateParticles;
    /// The emission shape is the particle system's own radius.
    engine::Ref<engine::ParticleSystem> _activateParticlesShape;
    engine::Ref<engine::AudioSource> _activateAudioSource;
    float _lerp = 0.0f;

    void activate(Car* user, engine::Transform* parent) override;
    void detonate();

    void Awake() override;
    void Update() override;
};
