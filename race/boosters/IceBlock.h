#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/ParticleSystem.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

namespace engine {
class Material;
}
class ObstacleRigid;

/// Ice around a hit obstacle for 3 s: a car stops driving and its view stops updating, and it slides on ice.
class IceBlock : public engine::Component {
    ENGINE_COMPONENT(IceBlock)
public:
    static constexpr float kFreezeTime = 3.0f;

    IceBlock();
    IceBlock(const IceBlock& other);

    std::shared_ptr<engine::PhysicMaterial> material;
    engine::Ref<ObstacleRigid> _obstacleTarget;
    std::shared_ptr<engine::PhysicMaterial> _obstacleMaterial;
    engine::Ref<engine::Transform> _bodyTransform;
    std::shared_ptr<engine::Material> _bodyMaterial;
    float _lerpTime = 0.0f;
    engine::Ref<engine::ParticleSystem> _sparklingParticles;
    engine::Ref<engine::AudioSource> _freezeAudioSource;

    void activate(ObstacleRigid* obstacle);
    /// A further hit while frozen: the freeze starts over.
    void restart();
    void disposeInvoker();
    /// The block active on that obstacle, if any.
    static IceBlock* on(ObstacleRigid* obstacle);

    void Awake() override;
    void Update() override;

private:
    void registerMethods();
    void restartLook();
};
