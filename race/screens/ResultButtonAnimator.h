#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

/// The bounce of a results button or message: it springs open from a flat y scale and its "Active" overlay
/// flashes white.
class ResultButtonAnimator : public engine::Component {
    ENGINE_COMPONENT(ResultButtonAnimator)
public:
    engine::Ref<engine::Image> _activeImage;
    float _elasticity = 0.65f;
    float _strength = 0.1f;
    float _py = 0.0f;
    float _desireScale = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
};
