#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace velmora {

/// Makes its text blink: one blink per 2 s at speed 1, starting from transparent.
class BlinkTextAnimator : public engine::Component {
    ENGINE_COMPONENT(BlinkTextAnimator)
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    float _speed = 1.0f;

private:
    engine::Ref<engine::Text> _text;
    engine::Color _textColor = engine::Color::white;
    float _x = 0.0f;
};

}  // namespace velmora
