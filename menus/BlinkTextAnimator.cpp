/*
 * Fades a text in and out by driving its alpha with a sine wave. Start keeps the text's colour,
 * and Update reuses it with a new alpha.
 */
#include "menus/BlinkTextAnimator.h"

#include <cmath>
#include <numbers>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace velmora {

void BlinkTextAnimator::Awake() { _text = GetComponent<engine::Text>(); }

void BlinkTextAnimator::Start() {
    if (_text.get() == nullptr) return;
    _textColor = _text->color();
    _textColor.a = 0.0f;
    _text->SetColor(_textColor);
}

void BlinkTextAnimator::Update() {
    _x += _speed * engine::Time::deltaTime();
    if (_text.get() == nullptr) return;
    engine::Color c = _textColor;
    // The 1.5 shifts the wave to its lowest point: _x = 0 gives alpha 0, 0.5 gives 0.5, 1 gives 1
    // and 2 gives 0 again.
    c.a = 0.5f + 0.5f * std::sin((_x + 1.5f) * std::numbers::pi_v<float>);
    _text->SetColor(c);
}

ENGINE_REGISTER_COMPONENT(BlinkTextAnimator) { type.field("_speed", &BlinkTextAnimator::_speed); }

}  // namespace velmora
