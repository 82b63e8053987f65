/*
 * Adds a blinking text line to the base class's animation: Start keeps the text's own colour with
 * alpha 0, and Update then changes only the alpha.
 */
#include "race/screens/FinishMessageAnimator.h"

#include <cmath>
#include <numbers>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"

void FinishMessageAnimator::Start() {
    ResultButtonAnimator::Start();
    if (auto* text = _trackUnlockedText.get()) {
        _textColor = text->color();
        _textColor.a = 0.0f;
        text->SetColor(_textColor);
    }
}

void FinishMessageAnimator::Update() {
    ResultButtonAnimator::Update();
    _x += engine::Time::deltaTime() * kBlinkSpeed;
    // Alpha is 0 at _x = 0, 1 at _x = 1, and repeats every 2 units, about 1.14 s at kBlinkSpeed.
    _textColor.a = 0.5f + 0.5f * std::sin((_x + 1.5f) * std::numbers::pi_v<float>);
    if (auto* text = _trackUnlockedText.get()) text->SetColor(_textColor);
}

ENGINE_REGISTER_COMPONENT(FinishMessageAnimator) {
    type.base<ResultButtonAnimator>().field("_trackUnlockedText", &FinishMessageAnimator::_trackUnlockedText);
}
