#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "race/boosters/HaloMaterial.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace velmora::director {

/// The shield booster's look on a scene object without a car, for filmed scenes; it never fades out.
class ShieldActionSimulator : public engine::Component {
    ENGINE_COMPONENT(ShieldActionSimulator)
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Color illumination = engine::Color::white;
    engine::Ref<engine::Transform> _bodyTransform;
    engine::Ref<::HaloMaterial> _haloMaterial;
    engine::Ref<engine::AudioSource> _activateAudioSource;
    engine::Color _haloColor;
    float _lifeTime = 0.0f;
};

}  // namespace velmora::director
