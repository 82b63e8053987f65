#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "race/boosters/HaloMaterial.h"
#include "race/boosters/HaloShape.h"

class Car;
namespace engine {
class Collider;
class Material;
}

/// Base of the pick-up pads and caps: a shape with four halo rings that shimmer on screen and flash when used.
class BoosterController : public engine::Component {
public:
    static constexpr int kHaloCount = 4;
    static constexpr float kFlashAlpha = 0.25f;

    engine::Color illumination = engine::Color::white;
    std::vector<engine::Ref<HaloMaterial>> _haloMaterials;
    engine::Ref<HaloShape> _shape;
    /// May be missing.
    engine::Ref<engine::AudioSource> _hitAudioSource;

    /// Flash (when on screen) and hit sound of a used pad.
    void Illuminate();
    bool shapeVisible() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The resting alpha of ring i: 0.1, 0.075, 0.05, 0.025.
    static float restingAlpha(int ring) { return 0.1f - 0.025f * static_cast<float>(ring); }
    /// The car of a collider tagged "Car": on the collider's object, else on its body's; null otherwise.
    static Car* carOf(engine::Collider* other);

protected:
    BoosterController() = default;
    BoosterController(const BoosterController& other);

    void setRingAlpha(int ring, float alpha);
    float ringAlpha(int ring) const;
    /// The "Shape" material's pulse.
    void pulseIcon(const std::shared_ptr<engine::Material>& icon) const;
    /// The material of the "Shape" renderer (an own copy).
    std::shared_ptr<engine::Material> shapeMaterial() const;

private:
    void onShapeInvisible();
    bool _listening = false;
};
