/*
 * Blinks an overlay image by driving its alpha from a phase. Update first counts _delay up to
 * delay, then runs _x from 0 to kCycleEnd and, while _isLooped is set, begins the next cycle. The
 * control methods mostly set these values and leave the drawing to later Updates; forceStop also
 * clears the alpha directly.
 */
#include "race/screens/ElementAccentuator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ElementAccentuator::ElementAccentuator() { registerMethods(); }

ElementAccentuator::ElementAccentuator(const ElementAccentuator& other)
    : engine::Component(other), delay(other.delay), count(other.count), _x(other._x), _delay(other._delay),
      _isLooped(other._isLooped) {
    registerMethods();
}

void ElementAccentuator::registerMethods() {
    RegisterMethod<ElementAccentuator>("play", &ElementAccentuator::play);
    RegisterMethod<ElementAccentuator>("stop", &ElementAccentuator::stop);
    RegisterMethod<ElementAccentuator>("forceStop", &ElementAccentuator::forceStop);
}

void ElementAccentuator::Awake() {
    _activeStateTransform = engine::ChildLookup::Find(*this, "Active");
    if (auto* active = _activeStateTransform.get()) _activeStateImage = active->gameObject()->GetComponent<engine::Image>();
}

void ElementAccentuator::OnEnable() { setAlpha(0.0f); }

void ElementAccentuator::Start() {
    // With FLT_MAX the counted wait never ends, so play() starts no cycle; accent(true) still
    // does, because it sets _delay equal to delay.
    if (delay == -1.0f) delay = FLT_MAX;
    _x = 0.0f;
    _delay = 0.0f;
}

void ElementAccentuator::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (_delay < delay) {
        _delay += dt;
        return;
    }
    if (!_activeStateImage) return;
    if (_x < kCycleEnd) {
        // A full cycle takes 10 / 3.5, about 2.9 s; clamping to the end makes the last alpha 0.
        _x = std::min(_x + dt * kSpeed, kCycleEnd);
        // Five pulses from 0 to 0.7 and back per cycle.
        setAlpha(0.35f + 0.35f * std::sin((_x + 1.5f) * std::numbers::pi_v<float>));
    } else if (_isLooped) {
        _x = 0.0f;
        // Skips the wait, which applies only before the first cycle.
        _delay = delay;
    }
}

void ElementAccentuator::play() {
    _isLooped = true;
    _x = 0.0f;
    _delay = 0.0f;
}

void ElementAccentuator::stop() { _isLooped = false; }

void ElementAccentuator::forceStop() {
    _isLooped = false;
    setAlpha(0.0f);
}

// Leaves _isLooped alone, so the cycle stays single only after stop() or forceStop().
void ElementAccentuator::accent(bool isRepeat) {
    _x = 0.0f;
    _delay = isRepeat ? delay : 0.0f;
}

void ElementAccentuator::setAlpha(float alpha) {
    if (auto* image = _activeStateImage.get()) image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

ENGINE_REGISTER_COMPONENT(ElementAccentuator) {
    type.field("delay", &ElementAccentuator::delay).field("count", &ElementAccentuator::count).child("Active");
}
