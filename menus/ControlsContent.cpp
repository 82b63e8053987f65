/*
 * Lets the player pick a control scheme and stores it in the settings data. Awake() finds the
 * toggles by object name, OnEnable() relabels them at each showing so that a changed language is
 * picked up, and Start() switches on the toggle of the stored scheme. The click handlers all go
 * through choose().
 */
#include "menus/ControlsContent.h"

#include <string>

#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"

namespace velmora {

namespace {
engine::Toggle* findToggle(engine::Transform* root, const std::string& name) {
    engine::Transform* t = root->Find(name);
    return t != nullptr ? t->GetComponent<engine::Toggle>() : nullptr;
}

// Accepts null, so a toggle that Awake() did not find is passed over.
void setLabel(engine::Toggle* toggle, const char* key) {
    if (toggle == nullptr) return;
    engine::Transform* label = toggle->transform()->Find("Label");
    if (auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText(cobrill::LocaleManager::getString(key, true));
}
}  // namespace

ControlsContent::ControlsContent() {
    RegisterMethod<ControlsContent>("touchButtonClick", &ControlsContent::touchButtonClick);
    RegisterMethod<ControlsContent>("steeringWheelButtonClick", &ControlsContent::steeringWheelButtonClick);
    RegisterMethod<ControlsContent>("swipeButtonClick", &ControlsContent::swipeButtonClick);
}

void ControlsContent::Awake() {
    _touchToggle = findToggle(transform(), "TouchToggle");
    _steeringWheelToggle = findToggle(transform(), "SteeringWheelToggle");
    _joystickToggle = findToggle(transform(), "JoystickToggle");
}

void ControlsContent::OnEnable() {
    setLabel(_touchToggle.get(), "toggle_touch");
    setLabel(_steeringWheelToggle.get(), "toggle_steering_wheel");
    setLabel(_joystickToggle.get(), "toggle_joystic");
}

void ControlsContent::Start() {
    // The object name is built from the scheme's name: "Touch" would give "TouchToggle". The names
    // from ControlTypeName() must therefore match the scene's objects, or no toggle is switched
    // on.
    const std::string name = std::string(SettingData::ControlTypeName(SettingManager::data().control)) + "Toggle";
    if (engine::Toggle* toggle = findToggle(transform(), name)) toggle->SetIsOn(true);
}

void ControlsContent::choose(SettingData::ControlType type) {
    // Changes the settings data in memory; no flush is requested here.
    SettingManager::data().control = type;
    SoundPlayer::instance()->play("ButtonClick");
}

void ControlsContent::touchButtonClick() { choose(SettingData::ControlType::Touch); }
void ControlsContent::steeringWheelButtonClick() { choose(SettingData::ControlType::SteeringWheel); }
void ControlsContent::swipeButtonClick() { choose(SettingData::ControlType::Joystick); }

}  // namespace velmora
