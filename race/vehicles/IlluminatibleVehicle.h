#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

/// A one-shot highlight for a car model: a white glow that fades to black while the model bounces, then the
/// component removes itself.
class IlluminatibleVehicle : public engine::Component {
    ENGINE_COMPONENT(IlluminatibleVehicle)
public:
    static constexpr float kFadeSpeed = 0.75f;

    std::vector<std::shared_ptr<engine::Material>> _materials;
    engine::Color _emissionColor = engine::Color::white;
    float _emissionLerp = 0.0f;
    float elasticity = 0.8f;
    float strength = 0.095f;
    float desireScale = 1.0f;
    float py = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void setEmission(const engine::Color& color);
};
