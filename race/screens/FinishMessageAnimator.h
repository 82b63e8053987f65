#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "race/screens/ResultButtonAnimator.h"

/// The finish message's bounce, with the "new track unlocked" line blinking.
class FinishMessageAnimator : public ResultButtonAnimator {
    ENGINE_COMPONENT(FinishMessageAnimator)
public:
    static constexpr float kBlinkSpeed = 1.75f;

    engine::Ref<engine::Text> _trackUnlockedText;
    engine::Color _textColor{1.0f, 1.0f, 1.0f, 0.0f};
    float _x = 0.0f;

    void Start() override;
    void Update() override;
};
