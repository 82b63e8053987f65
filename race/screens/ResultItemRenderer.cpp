/*
 * Animates one rewards line: Awake finds its parts, Start flattens it and plays the appear sound,
 * and Update runs the coin count, the bounce and the flash side by side. The setters skip texts
 * that were not found, so they have an effect only after Awake.
 */
#include "race/screens/ResultItemRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/utils/NumberFormatter.h"

namespace {
void Play(const char* id) {
    // Sound errors end here, so a missing sound cannot interrupt Start or setCoins.
    try {
        velmora::SoundPlayer::instance()->play(id);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "ResultItemRenderer");
    }
}
}  // namespace

void ResultItemRenderer::Awake() {
    _contentTransform = engine::ChildLookup::Find(*this, "Content");
    _activeTransform = engine::ChildLookup::Find(*this, "Active");
    if (auto* active = _activeTransform.get()) _activeImage = active->gameObject()->GetComponent<engine::Image>();
    // A single-text line (a header) has no name, description or value.
    if (engine::ChildLookup::Find(*this, "Content/Text") != nullptr) return;
    _nameText = engine::ChildLookup::Get<engine::Text>(*this, "Content/NameText");
    _descText = engine::ChildLookup::Get<engine::Text>(*this, "Content/DescText");
    _valueText = engine::ChildLookup::Get<engine::Text>(*this, "Content/ValueText");
}

void ResultItemRenderer::Start() {
    setYScale(0.0f);
    if (auto* image = _activeImage.get()) image->SetColor(engine::Color::white);
    Play("ItemShow");
}

void ResultItemRenderer::setLabel(const std::string& value) {
    if (auto* t = _nameText.get()) t->SetText(value);
}

void ResultItemRenderer::setDescription(const std::string& value) {
    if (auto* t = _descText.get()) t->SetText(value);
}

// _coins is left alone, so a call during a running count carries on from the amount on screen.
void ResultItemRenderer::setCoins(int value) {
    _coinsThreshold = static_cast<float>(value);
    _coinsLerp = 0.0f;
    Play("CurrencyAdd");
}

void ResultItemRenderer::setTextColor(const engine::Color& value) {
    for (auto* t : {_nameText.get(), _descText.get(), _valueText.get()})
        if (t != nullptr) t->SetColor(value);
}

void ResultItemRenderer::Update() {
    const float dt = engine::Time::deltaTime();
    // The exact comparison with -1 works because the marker is assigned literally and a running
    // count stays between 0 and 1.
    if (_coinsLerp != -1.0f) {
        _coinsLerp = std::clamp(_coinsLerp + dt * kCountSpeed, 0.0f, 1.0f);
        // Each frame closes a growing share of the remaining gap. For a target of 1000 and frames
        // of 0.1 s, the shares 0.025 and 0.05 give 25 and then 73.75, shown as 74. At share 1 the
        // whole gap closes and the count stops.
        _coins = _coins + (_coinsThreshold - _coins) * _coinsLerp;
        if (auto* t = _valueText.get())
            t->SetText(cobrill::NumberFormatter::format(static_cast<std::int64_t>(std::nearbyint(_coins))));
        if (_coinsLerp >= 1.0f) _coinsLerp = -1.0f;
    }
    if (auto* content = _contentTransform.get()) {
        const float y = content->localScale().y;
        _py = _py * _elasticity + (_desireScale - y) * _strength;
        setYScale(y + _py);
    }
    if (auto* image = _activeImage.get()) {
        engine::Color c = image->color();
        c.a = std::max(0.0f, c.a - kFlashFade * dt);
        image->SetColor(c);
    }
}

// Content and overlay get the same height so the flash covers the line as it bounces; Update reads
// the height back from the content alone.
void ResultItemRenderer::setYScale(float y) {
    for (auto* t : {_contentTransform.get(), _activeTransform.get()}) {
        if (t == nullptr) continue;
        engine::Vector3 s = t->localScale();
        t->SetLocalScale({s.x, y, s.z});
    }
}

ENGINE_REGISTER_COMPONENT(ResultItemRenderer) {
    // A header line holds one "Text"; the other lines a name, a description and a value.
    type.child("Content")
        .child("Active", "Image")
        .optionalChild("Content/Text")
        .optionalChild("Content/NameText", "Text")
        .optionalChild("Content/DescText", "Text")
        .optionalChild("Content/ValueText", "Text");
}
