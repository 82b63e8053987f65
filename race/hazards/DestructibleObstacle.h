#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/hazards/ObstacleParticleData.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

/// Breakable scenery: swaps its intact model "Solid" for the pre-broken "Broken" when anything enters its
/// trigger, and is whole again once disabled. Cars pass through unharmed.
class DestructibleObstacle : public engine::Component {
    ENGINE_COMPONENT(DestructibleObstacle)
public:
    /// Crash clips; one is picked on the first break.
    std::vector<std::shared_ptr<engine::AudioClip>> hits;
    /// Source of the child "HitSound"; absent without that child.
    engine::Ref<engine::AudioSource> _hitAudioSource;
    engine::Ref<engine::Transform> _solidTransform;
    engine::Ref<engine::Transform> _brokenTransform;
    engine::Ref<engine::Collider> _collider;
    std::vector<ObstacleParticleData> _particleDataList;

    virtual void explode();
    void playExplodeSound();

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
