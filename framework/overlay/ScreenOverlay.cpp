/*
 * Runs a fade by stepping one intensity value from 0 (clear) to 1 (opaque) or back. fadeIn and
 * fadeOut both go through start(), which sets the starting value and signed rate and activates the
 * object. Update then waits out the delay, steps the value, copies it to the image alpha and, if
 * asked, to the listener volume, and reports when an end is reached. Awake has to register the
 * instance before instance() can return it.
 */
#include "framework/overlay/ScreenOverlay.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/core/RunState.h"
#include "framework/events/CustomEvent.h"

namespace cobrill {

namespace {
struct RunValues {
    engine::Ref<ScreenOverlay> instance;
};
}  // namespace

engine::Ref<ScreenOverlay>& ScreenOverlay::_instance = engine::RunState::Part<RunValues>().instance;

ScreenOverlay* ScreenOverlay::instance() {
    if (ScreenOverlay* live = _instance.get()) return live;
    throw std::runtime_error("ScreenOverlay instance is not initialized.");
}

void ScreenOverlay::Awake() {
    if (ScreenOverlay* live = _instance.get(); live != nullptr && live != this) {
        throw std::runtime_error("ScreenOverlay instance is already initialized.");
    }
    _instance = this;
    _overlayImage = GetComponent<engine::Image>();
    if (_overlayImage) _overlayImage->SetEnabled(true);
    gameObject()->SetActive(false);
}

void ScreenOverlay::OnDestroy() {
    // The check keeps an overlay that Awake refused from clearing the registration of the live
    // one.
    if (_instance.get() == this) _instance = nullptr;
}

void ScreenOverlay::start(float intensity, float time, float delay, bool fadeVolume) {
    ++_fadeCount;
    _fadeIntensity = intensity;
    // The starting value picks the direction: from 0 the rate is positive, from anything else
    // negative. A 2 second fade out starts at 1 with a rate of -0.5 per second.
    const float direction = intensity == 0.0f ? 1.0f : -1.0f;
    // No time means the end at once; an infinite rate is stepped as a jump, never multiplied (0 × inf).
    _fadeDelta = time > 0.0f ? direction / time : direction * std::numeric_limits<float>::infinity();
    _fadeDelay = delay;
    _fadeVolume = fadeVolume;
    gameObject()->SetActive(true);
}

void ScreenOverlay::fadeIn(float time, float delay, bool fadeVolume) { start(0.0f, time, delay, fadeVolume); }

void ScreenOverlay::fadeOut(float time, float delay, bool fadeVolume) {
    start(1.0f, time, delay, fadeVolume);
    // Shows the opaque image now; Update would not touch it until the delay has run out.
    updateImage();
}

bool ScreenOverlay::objectEnabled() const { return gameObject()->activeSelf(); }

void ScreenOverlay::updateImage() {
    if (!_overlayImage) return;
    engine::Color c = _overlayImage->color();
    c.a = _fadeIntensity;
    _overlayImage->SetColor(c);
}

void ScreenOverlay::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (_fadeDelay > 0.0f) {
        // The frame that uses up the delay does not step the fade, and its leftover time is not
        // carried over.
        _fadeDelay -= dt;
        return;
    }
    // With the step capped at 0.035, a 1 second fade needs at least 29 steps however slow the
    // frames are.
    const float step = engine::Mathf::Clamp(dt, 0.0f, kMaxStep);
    const float change = std::isinf(_fadeDelta) ? std::copysign(1.0f, _fadeDelta) : step * _fadeDelta;
    _fadeIntensity = engine::Mathf::Clamp01(_fadeIntensity + change);
    updateImage();
    if (_fadeVolume) engine::AudioListener::SetVolume(1.0f - _fadeIntensity);

    const unsigned fade = _fadeCount;
    // Exact comparison works because Clamp01 pins the value to exactly 0 or 1 at the ends.
    if (_fadeIntensity == 0.0f || _fadeIntensity == 1.0f) {
        if (onCompleteEvent) {
            // A std::exception from the callback is logged here, so the event below is still
            // dispatched.
            try {
                onCompleteEvent();
            } catch (const std::exception& e) {
                engine::Log::Exception(e, "ScreenOverlay onCompleteEvent");
            }
        }
        CustomEvent complete(CustomEvent::COMPLETE);
        dispatchEvent(complete);
    }
    // A listener that started a new fade keeps the overlay running.
    if (_fadeIntensity == 0.0f && fade == _fadeCount) gameObject()->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(ScreenOverlay) {}

}  // namespace cobrill
