/*
 * Lets the player pick one of three control schemes and writes the choice to the shared settings.
 * Awake finds the toggles, OnEnable labels them anew at each showing, and Start switches on the
 * one for the stored scheme. The three click handlers all go through choose.
 */
#include "menus/ControlsContent.h"

#include <string>

#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"

namespace velmora {

namespace {
engine::Toggle* findToggle(const ControlsContent& page, const std::string& name) {
    return engine::ChildLookup::Get<engine::Toggle>(page, name);
}

void setLabel(engine::Toggle* toggle, const char* key) {
    if (toggle == nullptr) return;
    // A toggle without a "Label" child, or a label without a Text, is left as it is.
    engine::Transform* label = toggle->transform()->Find("Label");
    if (auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText(cobrill::LocaleManager::getString(key, true));
}
}  // namespace

ControlsContent::ControlsContent() {
    RegisterMethod<ControlsContent>("touchButtonClick", &ControlsContent::touchButtonClick);
    RegisterMethod<ControlsContent>("steeringWheelButtonClick", &ControlsContent::steeringWheelButtonClick);
    // Despite its name, this handler selects the joystick scheme.
    RegisterMethod<ControlsContent>("swipeButtonClick", &ControlsContent::swipeButtonClick);
}

void ControlsContent::Awake() {
    _touchToggle = findToggle(*this, "TouchToggle");
    _steeringWheelToggle = findToggle(*this, "SteeringWheelToggle");
    _joystickToggle = findToggle(*this, "JoystickToggle");
}

void ControlsContent::OnEnable() {
    setLabel(_touchToggle.get(), "toggle_touch");
    setLabel(_steeringWheelToggle.get(), "toggle_steering_wheel");
    setLabel(_joystickToggle.get(), "toggle_joystic");
}

void ControlsContent::Start() {
    // Builds the child's name from the scheme's name, "Touch" becoming "TouchToggle", so
    // ControlTypeName has to agree with the object names looked up in Awake.
    const std::string name = std::string(SettingData::ControlTypeName(SettingManager::data().control)) + "Toggle";
    if (engine::Toggle* toggle = findToggle(*this, name)) toggle->SetIsOn(true);
}

void ControlsContent::choose(SettingData::ControlType type) {
    SettingManager::data().control = type;
    SoundPlayer::instance()->play("ButtonClick");
}

void ControlsContent::touchButtonClick() { choose(SettingData::ControlType::Touch); }
void ControlsContent::steeringWheelButtonClick() { choose(SettingData::ControlType::SteeringWheel); }
void ControlsContent::swipeButtonClick() { choose(SettingData::ControlType::Joystick); }

ENGINE_REGISTER_COMPONENT(ControlsContent) {
    // Declares the children by the same name rule that Start uses, so the two stay in step when a
    // scheme's name changes.
    for (auto scheme : {SettingData::ControlType::Touch, SettingData::ControlType::SteeringWheel,
                        SettingData::ControlType::Joystick})
        type.child(std::string(SettingData::ControlTypeName(scheme)) + "Toggle", "Toggle");
}

}  // namespace velmora
