/*
 * Plays the start countdown: the buttons shrink away, then the lights grow one after another, each
 * with its own sound, and onCompleteEvent fires after the last. Update drives it all from three
 * values that activate sets: _delay for the shrinking, _currentLightIndex for the light in turn,
 * with -1 for idle, and _alphaLerp for that light's growth. It uses unscaled time, so it also runs
 * while the game stands at time scale 0.
 */
#include "race/screens/TrafficLights.h"

#include <exception>
#include <string>

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector3;

namespace {
void setActive(const engine::Ref<engine::Transform>& t, bool value) {
    if (t) t->gameObject()->SetActive(value);
}

// Child order becomes the order of the lights; a missing parent gives an empty list.
std::vector<engine::Ref<engine::Transform>> childrenOf(const engine::Ref<engine::Transform>& parent) {
    std::vector<engine::Ref<engine::Transform>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->GetChild(i));
    return out;
}
}  // namespace

void TrafficLights::Awake() { findParts(); }

void TrafficLights::findParts() {
    _whiteLineTransform = engine::ChildLookup::Find(*this, "WhiteLine");
    _buttonLineTransform = engine::ChildLookup::Find(*this, "ButtonLine");
    _colorLineTransform = engine::ChildLookup::Find(*this, "ColorLine");
    _lightTransforms = childrenOf(_colorLineTransform);
    _buttonTransforms = childrenOf(_buttonLineTransform);
}

// Starts from the beginning even in the middle of a countdown. The button line is not switched
// here; Update shrinks its buttons and hides it when _delay reaches 0.
void TrafficLights::activate() {
    gameObject()->SetActive(true);
    setActive(_whiteLineTransform, true);
    setActive(_colorLineTransform, true);
    reset();
    _currentLightIndex = 0;
    _alphaLerp = 0.0f;
    _delay = 1.0f;
}

void TrafficLights::deactivate() { gameObject()->SetActive(false); }

void TrafficLights::pause() {
    gameObject()->SetActive(true);
    setActive(_buttonLineTransform, true);
    setActive(_whiteLineTransform, false);
    setActive(_colorLineTransform, false);
    reset();
}

void TrafficLights::reset() {
    for (auto& light : _lightTransforms)
        if (light) light->SetLocalScale(Vector3::zero);
    for (auto& button : _buttonTransforms)
        if (button) button->SetLocalScale(Vector3::one);
}

void TrafficLights::Update() {
    // The cap keeps one long frame from skipping a large part of the countdown. Below it, _delay
    // falls by 3 per second, so the buttons are gone in about 0.33 s, and a light takes about 0.67
    // s.
    const float step = Mathf::Clamp(engine::Time::unscaledDeltaTime() * 1.5f, 0.0f, kMaxStep);
    if (_delay > 0.0f) {
        _delay = Mathf::Clamp(_delay - 2.0f * step, 0.0f, 1.0f);
        if (_delay == 0.0f) setActive(_buttonLineTransform, false);
        for (auto& button : _buttonTransforms)
            if (button) button->SetLocalScale(Vector3(_delay, _delay, _delay));
        return;
    }
    if (_currentLightIndex == -1) return;
    // A panel without lights would index past the list; its countdown is simply over.
    if (_currentLightIndex >= static_cast<int32_t>(_lightTransforms.size())) {
        completeCountdown();
        return;
    }
    // Exactly 0 marks a light that has not begun to grow, so its sound plays as it starts; light 0
    // plays TrafficLight_1.
    if (_alphaLerp == 0.0f) {
        const std::string id = "TrafficLight_" + std::to_string(_currentLightIndex + 1);
        // A missing beep must not stop the countdown: it would throw again every frame and never start the race.
        try {
            velmora::SoundPlayer::instance()->play(id, 0.15f);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "TrafficLights");
        }
    }
    _alphaLerp = Mathf::Clamp(_alphaLerp + step, 0.0f, 1.0f);
    const float a = _alphaLerp - 1.0f;
    // Fast at first, then slowing: _alphaLerp 0.5 gives -0.125 + 1 = 0.875. The clamp makes
    // _alphaLerp end at exactly 1, so the comparison with 1.0f below is sure to be met.
    const float scale = a * a * a + 1.0f;
    auto& light = _lightTransforms[static_cast<size_t>(_currentLightIndex)];
    if (light) light->SetLocalScale(Vector3(scale, scale, scale));
    if (scale == 1.0f) {
        ++_currentLightIndex;
        _alphaLerp = 0.0f;
        if (_currentLightIndex >= static_cast<int32_t>(_lightTransforms.size())) completeCountdown();
    }
}

// The index goes to idle before the event, so a handler that calls activate again keeps its new
// countdown.
void TrafficLights::completeCountdown() {
    _currentLightIndex = -1;
    onCompleteEvent();
}

ENGINE_REGISTER_COMPONENT(TrafficLights) { type.child("WhiteLine").child("ButtonLine").child("ColorLine"); }
