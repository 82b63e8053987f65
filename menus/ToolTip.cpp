/*
 * Shows a hint at full opacity for a set time, then fades it out and switches its object off.
 * show() starts or restarts the cycle, and Update() runs it in two phases, hold and fade, on
 * unscaled time. They share _showTime and the image that show() looks up.
 */
#include "menus/ToolTip.h"

#include <algorithm>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace velmora {

void ToolTip::show(float showTime, const std::string& label) {
    _showTime = showTime;
    _image = GetComponent<engine::Image>();
    if (_text.get() != nullptr) _text->SetText(label);
    if (engine::Image* image = _image.get()) {
        engine::Color c = image->color();
        c.a = 1.0f;
        image->SetColor(c);
        // Kept as authored: the text takes the image's colour.
        if (_text.get() != nullptr) _text->SetColor(c);
    }
    gameObject()->SetActive(true);
}

void ToolTip::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // The frame that uses up the hold time returns before fading; after it, a 0.1 s frame takes
    // 0.05 off the opacity.
    if (_showTime > 0.0f) {
        _showTime -= dt;
        return;
    }
    engine::Image* image = _image.get();
    if (image == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Color c = image->color();
    c.a = std::clamp(c.a - kFadeSpeed * dt, 0.0f, 1.0f);
    image->SetColor(c);
    if (_text.get() != nullptr) _text->SetColor(c);
    if (c.a <= 0.0f) gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(ToolTip) { type.field("_text", &ToolTip::_text); }

}  // namespace velmora
