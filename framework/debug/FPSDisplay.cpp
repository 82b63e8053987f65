/*
 * Counts frames over windows of just over a second and writes "last/average" into the Text on the
 * same object, coloured by whether the target rate was reached. One live instance is kept in a
 * run-wide slot, which Awake claims, OnDestroy releases and the static accessors read.
 */
#include "framework/debug/FPSDisplay.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "engine/core/RunState.h"

namespace velmora {

namespace {
struct RunValues {
    engine::Ref<FPSDisplay> instance;
};
}  // namespace

engine::Ref<FPSDisplay>& FPSDisplay::_instance = engine::RunState::Part<RunValues>().instance;

bool FPSDisplay::DEBUG() {
    FPSDisplay* live = _instance.get();
    return live != nullptr && live->gameObject()->activeSelf();
}

void FPSDisplay::setDEBUG(bool value) {
    if (FPSDisplay* live = _instance.get()) live->gameObject()->SetActive(value);
}

FPSDisplay* FPSDisplay::instance() {
    if (FPSDisplay* live = _instance.get()) return live;
    throw std::runtime_error("FPSDisplay instance is not initialized.");
}

void FPSDisplay::Awake() {
    if (FPSDisplay* live = _instance.get(); live != nullptr && live != this) {
        throw std::runtime_error("FPSDisplay instance is already initialized.");
    }
    _instance = this;
}

void FPSDisplay::OnDestroy() {
    // A duplicate rejected by Awake is destroyed without holding the slot, so it must not clear
    // the live instance.
    if (_instance.get() == this) _instance = nullptr;
}

void FPSDisplay::readTargetFrameRate() {
    highFPS = engine::FrameRate::targetFrameRate();
    lowFPS = static_cast<int>(static_cast<float>(highFPS) * 0.5f);
}

void FPSDisplay::Start() {
    _timeSinceLevelLoad = engine::Time::timeSinceLevelLoad();
    readTargetFrameRate();
    _fps = highFPS;
    _fpsPrev = highFPS;
    _frameCounterText = GetComponent<engine::Text>();
}

void FPSDisplay::Update() {
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - _timeSinceLevelLoad <= 1.0f) {
        ++_fps;
        return;
    }
    // The frame that closes the window skipped the increment above, so it is added here.
    _fpsPrev = _fps + 1;
    _timeSinceLevelLoad = now;
    _fps = 0;
    readTargetFrameRate();

    ++_qty;
    // Running mean without stored samples: at _qty 2, an average of 60 and a new count of 30 give
    // 60 + (30 - 60) / 2 = 45.
    if (_qty > 0) _currentAvgFPS += (static_cast<float>(_fpsPrev) - _currentAvgFPS) / static_cast<float>(_qty);

    // Integer division on purpose: the low colour until the target is reached. A target of 0 (or unset) has
    // no span to divide by.
    const int span = highFPS - lowFPS;
    // For a target of 60 the span is 30: 59 frames give 29 / 30 = 0, 60 give 1, and 120 give 3,
    // which the clamp below brings back to 1.
    const int factor = span == 0 ? 0 : (_fpsPrev - lowFPS) / span;
    const float t = engine::Mathf::Clamp01(static_cast<float>(factor));
    if (_frameCounterText) {
        _frameCounterText->SetColor(engine::Color::Lerp(lowFPSColor, highFPSColor, t));
        const long average = std::lrint(std::nearbyint(_currentAvgFPS));
        _frameCounterText->SetText(std::to_string(_fpsPrev) + "/" + std::to_string(average));
    }
}

ENGINE_REGISTER_COMPONENT(FPSDisplay) {
    type.field("lowFPSColor", &FPSDisplay::lowFPSColor).field("highFPSColor", &FPSDisplay::highFPSColor);
}

}  // namespace velmora
