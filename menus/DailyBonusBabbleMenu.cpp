/*
 * Holds a bubble closed for a delay and then springs it open sideways. Opening sets the text, the
 * delay and a scale of zero width but full height; Update then counts down and drives the width
 * alone, carrying its speed in _px from frame to frame.
 */
#include "menus/DailyBonusBabbleMenu.h"

#include <cstdint>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/utils/NumberFormatter.h"

namespace velmora {

void DailyBonusBabbleMenu::Start() {
    if (!_opened) transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
}

void DailyBonusBabbleMenu::open(float delay, int amount) {
    open(delay, cobrill::NumberFormatter::format(static_cast<std::int64_t>(amount)));
}

void DailyBonusBabbleMenu::open(float delay, const std::string& message) {
    _delay = delay;
    // Set before SetActive, since Start would otherwise zero the height and depth as well, and
    // Update restores only the width.
    _opened = true;
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Content/Text")) text->SetText(message);
    transform()->SetLocalScale(engine::Vector3(0.0f, _desireScale, _desireScale));
    gameObject()->SetActive(true);
}

void DailyBonusBabbleMenu::Update() {
    const float dt = engine::Time::deltaTime();
    if (_delay > 0.0f) {
        // The frame that uses up the delay still returns here; the spring starts on the next one.
        _delay -= dt;
        return;
    }
    engine::Vector3 scale = transform()->localScale();
    // Keeps part of the last speed and adds a pull towards the target. With the default values the
    // width goes 0, 0.0025, 0.00675, and the kept speed carries it past 0.025 before it settles.
    _px = _px * _elasticity + (_desireScale - scale.x) * _strength;
    scale.x += _px;
    transform()->SetLocalScale(scale);
}

ENGINE_REGISTER_COMPONENT(DailyBonusBabbleMenu) {
    type.field("_elasticity", &DailyBonusBabbleMenu::_elasticity)
        .field("_strength", &DailyBonusBabbleMenu::_strength)
        .field("_desireScale", &DailyBonusBabbleMenu::_desireScale)
        .child("Content/Text", "Text");
}

}  // namespace velmora
