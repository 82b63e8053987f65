/*
 * Shows the stored battery charge as a count, a colour and a countdown. Awake finds the three
 * widgets by child name, Start draws the first state and Update repeats the refresh on a timer.
 * Each refresh takes both values from SettingManager, and a widget that was not found is skipped.
 */
#include "race/screens/Battery.h"

#include <algorithm>
#include <string>

#include "data/SettingManager.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Formatter.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/ColorUtils.h"

namespace velmora {

engine::Color Battery::ChargeColor(int charge) {
    // The cast avoids integer division, and the clamp keeps the end colours for values out of
    // range. A charge of 5 gives t = 0.5 and hue 60, yellow.
    const float t = std::clamp(static_cast<float>(charge) / static_cast<float>(kMaxCharge), 0.0f, 1.0f);
    return cobrill::ColorUtils::HSVtoRGB(engine::Mathf::Lerp(0.0f, 120.0f, t), 0.8f, 0.8f);
}

std::string Battery::DelayText(int seconds) {
    // Whole hours are dropped: 3725 seconds gives 2 minutes and 5 seconds.
    return engine::Formatter::Format(cobrill::LocaleManager::getString("charge_next_delay", true),
                                     (seconds / 60) % 60, seconds % 60);
}

void Battery::Awake() {
    _stateImage = engine::ChildLookup::Get<engine::Image>(*this, "BatteryState");
    _chargeText = engine::ChildLookup::Get<engine::Text>(*this, "ChargeText");
    _delayText = engine::ChildLookup::Get<engine::Text>(*this, "DelayText");
}

void Battery::Start() { refresh(); }

void Battery::Update() {
    _delayTime += engine::Time::unscaledDeltaTime();
    if (_delayTime > kRefreshInterval) {
        refresh();
        _delayTime = 0.0f;
    }
}

void Battery::refresh() {
    // Runs before the charge is read, so a change it makes to the stored charge shows in the same
    // refresh.
    setDelay(SettingManager::instance().chargeInvalidate());
    setCharge(SettingManager::data().charge);
}

void Battery::setCharge(int value) {
    if (auto* text = _chargeText.get()) text->SetText(std::to_string(value) + "/" + std::to_string(kMaxCharge));
    if (auto* image = _stateImage.get()) image->SetColor(ChargeColor(value));
}

void Battery::setDelay(int seconds) {
    engine::Text* text = _delayText.get();
    if (text == nullptr) return;
    // A full battery hides the countdown whatever `seconds` says.
    const bool shown = SettingManager::data().charge < kMaxCharge && seconds > 0;
    text->gameObject()->SetActive(shown);
    if (shown) text->SetText(DelayText(seconds));
}

ENGINE_REGISTER_COMPONENT(Battery) {
    type.child("BatteryState", "Image").child("ChargeText", "Text").child("DelayText", "Text");
}

}  // namespace velmora
