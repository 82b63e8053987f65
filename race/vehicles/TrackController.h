#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class Car;

/// The caterpillar tracks of a tracked car: the track wheels turn and the belt texture scrolls with the car's
/// movement.
class TrackController : public engine::Component {
    ENGINE_COMPONENT(TrackController)
public:
    static constexpr float kWheelSpeed = -1250.0f;
    static constexpr float kBeltSpeed = -1.25f;

    engine::Ref<Car> car;
    engine::Ref<engine::Renderer> trackBackRenderer;
    std::vector<engine::Ref<engine::Transform>> wheelTransforms;
    std::shared_ptr<engine::Material> _trackBackMaterial;
    float _trackBackMaterialOffset = 0.0f;
    /// Degrees.
    float _wheelRotation = 0.0f;

    void Awake() override;
    void Update() override;
};
